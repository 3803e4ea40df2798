#pragma once
// BroadPhaseGrid: a uniform grid over a set of boxes, so that a query box visits only the
// items in the cells it covers instead of every item. The grid spans the items' region with a
// bounded number of cells (the cells grow when the region is large); an item that would
// cover too many cells is kept in a short list that every query visits. Each cell holds its
// items' boxes itself, so a query reads one packed array and writes nothing.
//
// Every item is entered in the cells its box covers once grown by a reach given at the build.
// A query box no wider than that reach from its centre (a small mover) then finds everything
// it may meet in the one cell its centre lies in: no range of cells to walk, and nothing seen
// twice. Any other query walks the cells it covers and takes an item that lies in several of
// them only at the first (the corner where its cells and the query's begin). Buffers keep
// their size between builds, so rebuilding a steady set allocates nothing.

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/bounds.h"

namespace engine {

class BroadPhaseGrid {
 public:
  // An item as a cell holds it: its box, and the first of its cells on each axis.
  struct Entry {
    glm::vec3 Min, Max;
    uint32_t Id;
    uint16_t Lo[3];
  };

  // Starts a new build whose cells are about cellSize wide and whose one-cell queries reach
  // up to `reach` from their centre.
  void Begin(float cellSize, float reach = 0.f);
  void Add(uint32_t id, const Bounds& bounds);
  void Build();

  // Calls visit(id) once for every item whose box intersects query: first the items too large
  // for cells, then those of the cells, in the order of the cells (z, then y, then x) and,
  // within a cell, of the items' addition.
  template <class Visit>
  void Query(const Bounds& query, Visit&& visit) const {
    const glm::vec3 qMin = query.Min();
    const glm::vec3 qMax = query.Max();
    for (const Entry& entry : large_)
      if (Meets(entry, qMin, qMax)) visit(entry.Id);
    if (cellStart_.empty()) return;
    if (FitsOneCell(query.Extents)) {
      for (const Entry& entry : CellAt(query.Center))
        if (Meets(entry, qMin, qMax)) visit(entry.Id);
      return;
    }
    QueryCells(qMin, qMax, visit);
  }

  // Query's order as a number, for callers that merge the grid's items with boxes held
  // elsewhere: visit(id, order) for the same items as Query, and OrderOf gives a box outside
  // the grid the place it would have taken had it been added with that id (under the grid's
  // cells as they stand). Sorting both by order gives what Query would give with all in it.
  static constexpr uint64_t kCelled = uint64_t{1} << 63;  // after every item too large for cells
  template <class Visit>
  void QueryInOrder(const Bounds& query, Visit&& visit) const {
    const glm::vec3 qMin = query.Min();
    const glm::vec3 qMax = query.Max();
    for (const Entry& entry : large_)
      if (Meets(entry, qMin, qMax)) visit(entry.Id, uint64_t{entry.Id});
    if (cellStart_.empty()) return;
    if (FitsOneCell(query.Extents)) {
      for (const Entry& entry : CellAt(query.Center))
        if (Meets(entry, qMin, qMax)) visit(entry.Id, kCelled | entry.Id);
      return;
    }
    QueryCells(qMin, qMax, visit);
  }
  uint64_t OrderOf(uint32_t id, const Bounds& item, const Bounds& query) const;

  // The same for a query that fits one cell, for callers that walk the candidates themselves:
  // the items too large for cells, and those of the cell its centre lies in. Every item it
  // meets is among them, once; the others must still be told apart with Meets.
  bool FitsOneCell(const glm::vec3& extents) const {
    return extents.x <= oneCellReach_ && extents.y <= oneCellReach_ && extents.z <= oneCellReach_;
  }
  std::span<const Entry> LargeItems() const { return large_; }
  std::span<const Entry> CellAt(const glm::vec3& center) const {
    if (cellStart_.empty()) return {};
    // Whatever a small query meets was entered in the cell of its centre. A centre off the
    // grid meets nothing, so it may look in the nearest cell; the order of the clamps keeps
    // NaN (taken to the first cell) out of the conversion.
    const glm::vec3 p = (center - origin_) * inverseCell_;
    auto cellOf = [](float v, float top) {
      v = v > 0.f ? v : 0.f;
      return static_cast<int>(v < top ? v : top);
    };
    const size_t cell = CellIndex(cellOf(p.x, topCell_.x), cellOf(p.y, topCell_.y), cellOf(p.z, topCell_.z));
    return {entries_.data() + cellStart_[cell], entries_.data() + cellStart_[cell + 1]};
  }
  // Without branches: most items a query reads are near misses, found on any axis.
  static bool Meets(const Entry& entry, const glm::vec3& qMin, const glm::vec3& qMax) {
    return (entry.Min.x <= qMax.x) & (entry.Max.x >= qMin.x) & (entry.Min.y <= qMax.y) & (entry.Max.y >= qMin.y) &
           (entry.Min.z <= qMax.z) & (entry.Max.z >= qMin.z);
  }

  size_t ItemCount() const { return items_.size(); }

 private:
  static constexpr size_t kMaxCells = 32768;
  static constexpr size_t kItemCellLimit = 64;
  static constexpr float kItemSpanLimit = 16.f;  // cells along one axis
  static constexpr float kSingleCellAxis = 3.f;  // cells along one axis
  static constexpr size_t kQueryCellLimit = 256;
  static_assert(kMaxCells <= 65535, "an entry keeps its first cell per axis in 16 bits");

  struct Item {
    uint32_t Id;
    glm::vec3 Min, Max;
    bool Large = false;  // in large_, in no cell
  };
  struct Range {
    int Lo[3], Hi[3];
    size_t Count() const {
      return static_cast<size_t>(Hi[0] - Lo[0] + 1) * static_cast<size_t>(Hi[1] - Lo[1] + 1) *
             static_cast<size_t>(Hi[2] - Lo[2] + 1);
    }
  };

  // The cells a query box covers, for a query too wide for the cell of its centre alone.
  // Offers an item to visit(id), or to visit(id, order) when it takes its place in Query's
  // order too.
  template <class Visit>
  static void Offer(Visit& visit, uint32_t id, uint64_t order) {
    if constexpr (std::is_invocable_v<Visit&, uint32_t, uint64_t>) visit(id, order);
    else visit(id);
  }

  template <class Visit>
  void QueryCells(const glm::vec3& qMin, const glm::vec3& qMax, Visit& visit) const {
    Range r;
    if (!CellRange(qMin, qMax, r)) return;
    if (r.Lo[0] == r.Hi[0] && r.Lo[1] == r.Hi[1] && r.Lo[2] == r.Hi[2]) {
      // One cell: each of its items is there once.
      const size_t cell = CellIndex(r.Lo[0], r.Lo[1], r.Lo[2]);
      for (uint32_t k = cellStart_[cell], end = cellStart_[cell + 1]; k < end; ++k)
        if (Meets(entries_[k], qMin, qMax)) Offer(visit, entries_[k].Id, kCelled | entries_[k].Id);
      return;
    }
    if (r.Count() > kQueryCellLimit) {
      for (const Item& item : items_)
        if (!item.Large && Meets({item.Min, item.Max, item.Id, {}}, qMin, qMax)) Offer(visit, item.Id, kCelled | item.Id);
      return;
    }
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) {
          const size_t cell = CellIndex(x, y, z);
          for (uint32_t k = cellStart_[cell], end = cellStart_[cell + 1]; k < end; ++k) {
            const Entry& entry = entries_[k];
            if (!Meets(entry, qMin, qMax)) continue;
            // Only where the item's cells and the query's first meet, so it is taken once.
            if (x == std::max<int>(entry.Lo[0], r.Lo[0]) && y == std::max<int>(entry.Lo[1], r.Lo[1]) &&
                z == std::max<int>(entry.Lo[2], r.Lo[2]))
              Offer(visit, entry.Id, kCelled | (uint64_t{cell} << 32) | entry.Id);
          }
        }
  }

  void ListLarge();
  bool TooLong(const glm::vec3& min, const glm::vec3& max) const;
  Range ClampedCells(const glm::vec3& min, const glm::vec3& max) const;

  // False when the box lies wholly outside the grid. Cells are found by truncating values
  // already clamped to the grid, which equals floor there and avoids a library call per axis
  // (a low end below the grid's top cannot truncate past it).
  bool CellRange(glm::vec3 min, glm::vec3 max, Range& out) const {
    const glm::vec3 lo = (min - origin_) * inverseCell_;
    const glm::vec3 hi = (max - origin_) * inverseCell_;
    // Also refuses NaN.
    if (!(hi.x >= 0.f && hi.y >= 0.f && hi.z >= 0.f && lo.x < dimsF_.x && lo.y < dimsF_.y && lo.z < dimsF_.z))
      return false;
    for (int i = 0; i < 3; ++i) {
      out.Lo[i] = static_cast<int>(std::max(lo[i], 0.f));
      out.Hi[i] = static_cast<int>(std::min(hi[i], dimsF_[i] - 1.f));
    }
    return true;
  }
  size_t CellIndex(int x, int y, int z) const {
    return (static_cast<size_t>(z) * static_cast<size_t>(dims_[1]) + static_cast<size_t>(y)) *
               static_cast<size_t>(dims_[0]) +
           static_cast<size_t>(x);
  }

  float cellSize_ = 1.f;
  float askedCellSize_ = 1.f;  // as Begin was given it: what tells items too long for cells
  glm::vec3 inverseCell_{1.f};  // per axis: an axis of one cell is scaled to its own
  float reach_ = 0.f;          // how far every item's cells reach beyond its box
  float oneCellReach_ = -1.f;  // the widest query (from its centre) that looks in one cell only
  glm::vec3 origin_{0.f};
  int dims_[3] = {1, 1, 1};
  glm::vec3 dimsF_{1.f};    // dims_ as floats, for the cell lookups
  glm::vec3 topCell_{0.f};  // dims_ - 1 as floats
  std::vector<Item> items_;
  std::vector<Entry> large_;         // the items every query visits
  std::vector<uint32_t> cellStart_;  // per cell, its first entry in entries_ (one extra at the end)
  std::vector<Entry> entries_;       // the cells' items, grouped by cell
  std::vector<Range> itemRanges_;    // scratch of Build
  std::vector<Entry> itemEntries_;   // scratch of Build: each item's entry, composed once
};

}  // namespace engine
