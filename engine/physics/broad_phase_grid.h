#pragma once
// BroadPhaseGrid: a uniform grid over a set of boxes, so that a query box visits only the
// items in the cells it covers instead of every item. The grid spans the items' region with a
// bounded number of cells (the cells grow when the region is large); an item that would
// cover too many cells is kept in a short list that every query visits. Each cell holds its
// items' boxes itself, and an item that lies in several of the cells a query covers is taken
// only in the first of them (the corner where its cells and the query's begin), so a query
// reads one packed array and writes nothing. Buffers keep their size between builds, so
// rebuilding a steady set allocates nothing.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/bounds.h"

namespace engine {

class BroadPhaseGrid {
 public:
  // Starts a new build whose cells are about cellSize wide.
  void Begin(float cellSize);
  void Add(uint32_t id, const Bounds& bounds);
  void Build();

  // Calls visit(id) once for every item whose box intersects query, in the order of the
  // cells (z, then y, then x) and, within a cell, of the items' addition.
  template <class Visit>
  void Query(const Bounds& query, Visit&& visit) const {
    const glm::vec3 qMin = query.Min();
    const glm::vec3 qMax = query.Max();
    auto meets = [&](const glm::vec3& min, const glm::vec3& max) {
      return min.x <= qMax.x && max.x >= qMin.x && min.y <= qMax.y && max.y >= qMin.y && min.z <= qMax.z &&
             max.z >= qMin.z;
    };
    for (uint32_t index : large_)
      if (meets(items_[index].Min, items_[index].Max)) visit(items_[index].Id);
    if (cellStart_.empty()) return;
    Range r;
    if (!CellRange(qMin, qMax, r)) return;
    if (r.Lo[0] == r.Hi[0] && r.Lo[1] == r.Hi[1] && r.Lo[2] == r.Hi[2]) {
      // One cell, the usual case of a small box: each of its items is there once.
      const size_t cell = CellIndex(r.Lo[0], r.Lo[1], r.Lo[2]);
      for (uint32_t k = cellStart_[cell], end = cellStart_[cell + 1]; k < end; ++k)
        if (meets(entries_[k].Min, entries_[k].Max)) visit(entries_[k].Id);
      return;
    }
    if (r.Count() > kQueryCellLimit) {
      for (const Item& item : items_)
        if (!item.Large && meets(item.Min, item.Max)) visit(item.Id);
      return;
    }
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) {
          const size_t cell = CellIndex(x, y, z);
          for (uint32_t k = cellStart_[cell], end = cellStart_[cell + 1]; k < end; ++k) {
            const Entry& e = entries_[k];
            if (!meets(e.Min, e.Max)) continue;
            // Only where the item's cells and the query's first meet, so it is taken once.
            if (x == std::max<int>(e.Lo[0], r.Lo[0]) && y == std::max<int>(e.Lo[1], r.Lo[1]) &&
                z == std::max<int>(e.Lo[2], r.Lo[2]))
              visit(e.Id);
          }
        }
  }

  size_t ItemCount() const { return items_.size(); }

 private:
  static constexpr size_t kMaxCells = 32768;
  static constexpr size_t kItemCellLimit = 64;
  static constexpr size_t kQueryCellLimit = 256;
  static_assert(kMaxCells <= 65535, "an entry keeps its first cell per axis in 16 bits");

  struct Item {
    uint32_t Id;
    glm::vec3 Min, Max;
    bool Large = false;  // in large_, in no cell
  };
  // An item as a cell holds it: its box, and the first of its cells on each axis.
  struct Entry {
    glm::vec3 Min, Max;
    uint32_t Id;
    uint16_t Lo[3];
  };
  struct Range {
    int Lo[3], Hi[3];
    size_t Count() const {
      return static_cast<size_t>(Hi[0] - Lo[0] + 1) * static_cast<size_t>(Hi[1] - Lo[1] + 1) *
             static_cast<size_t>(Hi[2] - Lo[2] + 1);
    }
  };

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
  float inverseCell_ = 1.f;
  glm::vec3 origin_{0.f};
  int dims_[3] = {1, 1, 1};
  glm::vec3 dimsF_{1.f};  // dims_ as floats, for the cell lookups
  std::vector<Item> items_;
  std::vector<uint32_t> large_;      // item indexes visited by every query
  std::vector<uint32_t> cellStart_;  // per cell, its first entry in entries_ (one extra at the end)
  std::vector<Entry> entries_;       // the cells' items, grouped by cell
  std::vector<Range> itemRanges_;    // scratch of Build
};

}  // namespace engine
