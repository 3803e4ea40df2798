#include "engine/physics/broad_phase_grid.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

void BroadPhaseGrid::Begin(float cellSize) {
  cellSize_ = std::isfinite(cellSize) && cellSize > 1e-3f ? cellSize : 1.f;
  items_.clear();
  large_.clear();
  cellStart_.clear();
  entries_.clear();
}

void BroadPhaseGrid::Add(uint32_t id, const Bounds& bounds) { items_.push_back({id, bounds.Min(), bounds.Max()}); }

void BroadPhaseGrid::Build() {
  if (items_.empty()) return;
  glm::vec3 lo = items_[0].Min;
  glm::vec3 hi = items_[0].Max;
  for (const Item& item : items_) {
    lo = glm::min(lo, item.Min);
    hi = glm::max(hi, item.Max);
  }
  if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
    // Something stands at infinity or NaN: no grid, every query sees every item.
    for (uint32_t i = 0; i < items_.size(); ++i) {
      items_[i].Large = true;
      large_.push_back(i);
    }
    return;
  }
  origin_ = lo;
  // Grow the cells until the region fits the cell budget.
  for (;;) {
    size_t cells = 1;
    for (int i = 0; i < 3; ++i) {
      dims_[i] = std::max(1, static_cast<int>(std::floor((hi[i] - lo[i]) / cellSize_)) + 1);
      cells *= static_cast<size_t>(dims_[i]);
    }
    if (cells <= kMaxCells) break;
    cellSize_ *= std::cbrt(static_cast<float>(cells) / static_cast<float>(kMaxCells)) * 1.01f;
  }
  inverseCell_ = 1.f / cellSize_;
  dimsF_ = glm::vec3(static_cast<float>(dims_[0]), static_cast<float>(dims_[1]), static_cast<float>(dims_[2]));
  const size_t cellCount = static_cast<size_t>(dims_[0]) * static_cast<size_t>(dims_[1]) * static_cast<size_t>(dims_[2]);
  cellStart_.assign(cellCount + 1, 0);
  itemRanges_.resize(items_.size());
  // Counting sort of the items by cell: count, prefix-sum, fill.
  for (uint32_t i = 0; i < items_.size(); ++i) {
    Range& r = itemRanges_[i];
    CellRange(items_[i].Min, items_[i].Max, r);
    if (r.Count() > kItemCellLimit) {
      items_[i].Large = true;
      large_.push_back(i);
      continue;
    }
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) ++cellStart_[CellIndex(x, y, z) + 1];
  }
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  entries_.resize(cellStart_[cellCount]);
  // Reuse the counts as write cursors, then shift them back.
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.Large) continue;
    const Range& r = itemRanges_[i];
    const Entry entry{item.Min, item.Max, item.Id,
                      {static_cast<uint16_t>(r.Lo[0]), static_cast<uint16_t>(r.Lo[1]), static_cast<uint16_t>(r.Lo[2])}};
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) entries_[cellStart_[CellIndex(x, y, z)]++] = entry;
  }
  for (size_t c = cellCount; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

}  // namespace engine
