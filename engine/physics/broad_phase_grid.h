#pragma once
// BroadPhaseGrid: a uniform grid rebuilt every step over a set of boxes, so that a query box
// visits only the items in the cells it covers instead of every item. The grid spans the
// items' region with a bounded number of cells (the cells grow when the region is large);
// an item that would cover too many cells is kept in a short list that every query visits.
// Buffers keep their size between steps, so a steady game rebuilds it without allocating.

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

  // Calls visit(id) once for every item whose box intersects query.
  template <class Visit>
  void Query(const Bounds& query, Visit&& visit) const {
    NextStamp();
    const glm::vec3 qMin = query.Min();
    const glm::vec3 qMax = query.Max();
    auto offer = [&](uint32_t index) {
      if (stamps_[index] == stamp_) return;
      stamps_[index] = stamp_;
      const Item& item = items_[index];
      if (item.Min.x <= qMax.x && item.Max.x >= qMin.x && item.Min.y <= qMax.y && item.Max.y >= qMin.y &&
          item.Min.z <= qMax.z && item.Max.z >= qMin.z)
        visit(item.Id);
    };
    for (uint32_t index : large_) offer(index);
    if (items_.empty() || cellStart_.empty()) return;
    Range r;
    if (!CellRange(qMin, qMax, r)) return;
    if (r.Count() > kQueryCellLimit) {
      for (uint32_t i = 0; i < items_.size(); ++i) offer(i);
      return;
    }
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) {
          const size_t cell = CellIndex(x, y, z);
          for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) offer(cellItems_[k]);
        }
  }

  size_t ItemCount() const { return items_.size(); }

 private:
  static constexpr size_t kMaxCells = 32768;
  static constexpr size_t kItemCellLimit = 64;
  static constexpr size_t kQueryCellLimit = 256;

  struct Item {
    uint32_t Id;
    glm::vec3 Min, Max;
  };
  struct Range {
    int Lo[3], Hi[3];
    size_t Count() const {
      return static_cast<size_t>(Hi[0] - Lo[0] + 1) * static_cast<size_t>(Hi[1] - Lo[1] + 1) *
             static_cast<size_t>(Hi[2] - Lo[2] + 1);
    }
  };

  // After four billion queries the stamps start over rather than alias old ones.
  void NextStamp() const {
    if (++stamp_ != 0) return;
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
  // False when the box lies wholly outside the grid. Cells are found by truncating values
  // already clamped to the grid, which equals floor there and avoids a library call per axis.
  bool CellRange(glm::vec3 min, glm::vec3 max, Range& out) const {
    for (int i = 0; i < 3; ++i) {
      const float lo = (min[i] - origin_[i]) * inverseCell_;
      const float hi = (max[i] - origin_[i]) * inverseCell_;
      if (!(hi >= 0.f) || !(lo < static_cast<float>(dims_[i]))) return false;  // also refuses NaN
      const float top = static_cast<float>(dims_[i] - 1);
      out.Lo[i] = static_cast<int>(std::clamp(lo, 0.f, top));
      out.Hi[i] = static_cast<int>(std::clamp(hi, 0.f, top));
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
  std::vector<Item> items_;
  std::vector<uint32_t> large_;      // item indexes visited by every query
  std::vector<uint32_t> cellStart_;  // per cell, its first entry in cellItems_ (one extra at the end)
  std::vector<uint32_t> cellItems_;  // item indexes, grouped by cell
  std::vector<Range> itemRanges_;    // scratch of Build
  mutable std::vector<uint32_t> stamps_;  // per item: the last query that offered it
  mutable uint32_t stamp_ = 0;
};

}  // namespace engine
