#include "engine/physics/broad_phase_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace engine {

void BroadPhaseGrid::Begin(float cellSize, float reach) {
  cellSize_ = std::isfinite(cellSize) && cellSize > 1e-3f ? cellSize : 1.f;
  askedCellSize_ = cellSize_;
  reach_ = std::isfinite(reach) && reach > 0.f ? reach : 0.f;
  oneCellReach_ = -1.f;
  items_.clear();
  large_.clear();
  cellStart_.clear();
  entries_.clear();
}

void BroadPhaseGrid::Add(uint32_t id, const Bounds& bounds) { items_.push_back({id, bounds.Min(), bounds.Max()}); }

void BroadPhaseGrid::Build() {
  const glm::vec3 grow(reach_);
  // Items much longer than a cell go to the short list before the region is measured, so that
  // one board-wide volume does not stretch the grid over empty space.
  bool celled = false;
  glm::vec3 lo(0.f);
  glm::vec3 hi(0.f);
  for (uint32_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    const glm::vec3 low = item.Min - grow;
    const glm::vec3 high = item.Max + grow;
    const glm::vec3 span = (high - low) / cellSize_;
    // Also refuses NaN and infinities.
    item.Large = !(std::max({span.x, span.y, span.z}) <= kItemSpanLimit) ||
                 !std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z);
    if (item.Large) continue;
    lo = celled ? glm::min(lo, low) : low;
    hi = celled ? glm::max(hi, high) : high;
    celled = true;
  }
  if (!celled) {
    ListLarge();
    return;
  }
  if (!std::isfinite((hi.x - lo.x) + (hi.y - lo.y) + (hi.z - lo.z))) {
    // Spread too far for a float grid: every query sees every item.
    for (Item& item : items_) item.Large = true;
    ListLarge();
    return;
  }
  origin_ = lo;
  // An axis the region spans in a few cells only (the height of a flat board) is one cell:
  // its items, grown by the reach, would lie in nearly all of them anyway, and dividing it
  // would only enter each of them several times over. Then grow the cells until the region
  // fits the cell budget.
  bool single[3];
  for (int i = 0; i < 3; ++i) single[i] = hi[i] - lo[i] <= kSingleCellAxis * cellSize_;
  for (;;) {
    size_t cells = 1;
    for (int i = 0; i < 3; ++i) {
      dims_[i] = single[i] ? 1 : std::max(1, static_cast<int>(std::floor((hi[i] - lo[i]) / cellSize_)) + 1);
      cells *= static_cast<size_t>(dims_[i]);
    }
    if (cells <= kMaxCells) break;
    cellSize_ *= std::cbrt(static_cast<float>(cells) / static_cast<float>(kMaxCells)) * 1.01f;
  }
  // A one-cell axis maps the whole region into the first half of its cell.
  for (int i = 0; i < 3; ++i)
    inverseCell_[i] = 1.f / (single[i] ? std::max(2.f * (hi[i] - lo[i]), cellSize_) : cellSize_);
  dimsF_ = glm::vec3(static_cast<float>(dims_[0]), static_cast<float>(dims_[1]), static_cast<float>(dims_[2]));
  topCell_ = dimsF_ - 1.f;
  // A one-cell query finds an item when its centre lies within the item's grown box. Rounding
  // in the query's own box and in the grown boxes can each shift an edge by half a unit in the
  // last place of the region's largest coordinate; the one-cell reach stays clear of both.
  const float largest = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                  std::fabs(hi.y), std::fabs(hi.z), 1.f});
  const float roundingSlack = 4.f * largest * std::numeric_limits<float>::epsilon();
  oneCellReach_ = reach_ > roundingSlack ? reach_ - roundingSlack : -1.f;

  const size_t cellCount = static_cast<size_t>(dims_[0]) * static_cast<size_t>(dims_[1]) * static_cast<size_t>(dims_[2]);
  cellStart_.assign(cellCount + 1, 0);
  itemRanges_.resize(items_.size());
  itemEntries_.resize(items_.size());
  // Counting sort of the items by cell: count, prefix-sum, fill.
  for (uint32_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Large) continue;
    Range& r = itemRanges_[i];
    CellRange(items_[i].Min - grow, items_[i].Max + grow, r);
    if (r.Count() > kItemCellLimit) {
      items_[i].Large = true;
      continue;
    }
    const Item& item = items_[i];
    itemEntries_[i] = {item.Min, item.Max, item.Id,
                       {static_cast<uint16_t>(r.Lo[0]), static_cast<uint16_t>(r.Lo[1]), static_cast<uint16_t>(r.Lo[2])}};
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) ++cellStart_[CellIndex(x, y, z) + 1];
  }
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  entries_.resize(cellStart_[cellCount]);
  // Reuse the counts as write cursors, then shift them back. Each entry was composed once
  // above and is only copied here: composed in this loop, its narrow fields were stored and
  // read back as one block for every cell, a stall on every write.
  for (uint32_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Large) continue;
    const Range& r = itemRanges_[i];
    const Entry& entry = itemEntries_[i];
    for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
      for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
        for (int x = r.Lo[0]; x <= r.Hi[0]; ++x) entries_[cellStart_[CellIndex(x, y, z)]++] = entry;
  }
  for (size_t c = cellCount; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
  ListLarge();
}

// In the order of addition, like the items of a cell.
void BroadPhaseGrid::ListLarge() {
  for (const Item& item : items_)
    if (item.Large) large_.push_back({item.Min, item.Max, item.Id, {}});
}

}  // namespace engine

namespace engine {

// As Build decides it, before the region is measured: too long for the asked cells, or not a
// finite box.
bool BroadPhaseGrid::TooLong(const glm::vec3& min, const glm::vec3& max) const {
  const glm::vec3 low = min - glm::vec3(reach_);
  const glm::vec3 high = max + glm::vec3(reach_);
  const glm::vec3 span = (high - low) / askedCellSize_;
  return !(std::max({span.x, span.y, span.z}) <= kItemSpanLimit) ||
         !std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z);
}

// The cells a finite box's grown box covers; a box beyond the region takes the nearest ones.
BroadPhaseGrid::Range BroadPhaseGrid::ClampedCells(const glm::vec3& min, const glm::vec3& max) const {
  const glm::vec3 lo = (min - glm::vec3(reach_) - origin_) * inverseCell_;
  const glm::vec3 hi = (max + glm::vec3(reach_) - origin_) * inverseCell_;
  Range cells;
  for (int i = 0; i < 3; ++i) {
    cells.Lo[i] = static_cast<int>(std::clamp(lo[i], 0.f, topCell_[i]));
    cells.Hi[i] = static_cast<int>(std::clamp(hi[i], 0.f, topCell_[i]));
  }
  return cells;
}

uint64_t BroadPhaseGrid::OrderOf(uint32_t id, const Bounds& item, const Bounds& query) const {
  if (TooLong(item.Min(), item.Max())) return id;
  // A grid of large items only has no cells yet: the box would be the first to have some.
  if (cellStart_.empty()) return kCelled | id;
  const Range cells = ClampedCells(item.Min(), item.Max());
  if (cells.Count() > kItemCellLimit) return id;
  Range asked;
  // The ways of querying that take the cells' items by addition alone.
  if (FitsOneCell(query.Extents) || !CellRange(query.Min(), query.Max(), asked) || asked.Count() == 1 ||
      asked.Count() > kQueryCellLimit)
    return kCelled | id;
  const size_t cell = CellIndex(std::max(cells.Lo[0], asked.Lo[0]), std::max(cells.Lo[1], asked.Lo[1]),
                                std::max(cells.Lo[2], asked.Lo[2]));
  return kCelled | (uint64_t{cell} << 32) | id;
}

}  // namespace engine
