/*
 * Finds the drop for a group by trying every cell of the board as its anchor. Score refuses an
 * anchor that puts a cube off the board or on a cell that is not placeable, and otherwise adds up
 * the measures Choose compares. Choose keeps all equal best anchors and draws one.
 */
#include "game/devtools/bot_plan.h"

#include <algorithm>
#include <tuple>

namespace game {

const BotBoard::Cell* BotBoard::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return nullptr;
  return &Cells[static_cast<size_t>(y * Width + x)];
}

int32_t BotBoard::Threat(int32_t x) const {
  int32_t threat = 0;
  // With PlayerRows 5, rows 1 to 6 count, or fewer on a lower board.
  const int32_t top = std::min(Height, PlayerRows + kThreatRows);
  for (int32_t y = 1; y < top; ++y)
    if (const Cell* cell = At(x, y)) threat += cell->EnemyLives;
  return threat;
}

std::optional<BotChoice> BotPlan::Score(const BotBoard& board, const std::vector<glm::ivec2>& shape,
                                        glm::ivec2 anchor) {
  if (shape.empty()) return std::nullopt;
  std::vector<int32_t> landing(static_cast<size_t>(board.Height), 0);
  BotChoice choice{anchor, 0, 0};
  for (const glm::ivec2 offset : shape) {
    const glm::ivec2 cell = anchor + offset;
    const BotBoard::Cell* target = board.At(cell.x, cell.y);
    if (!target || !target->Placeable) return std::nullopt;
    ++landing[static_cast<size_t>(cell.y)];
    choice.RowSum += cell.y;
    // Added per cube, so two cubes in one column count its threat twice.
    choice.ThreatCovered += board.Threat(cell.x);
  }
  for (int32_t y = 1; y < board.PlayerRows && y < board.Height; ++y) {
    int32_t filled = landing[static_cast<size_t>(y)];
    for (int32_t x = 0; x < board.Width; ++x) filled += board.At(x, y)->FillsRow ? 1 : 0;
    if (filled == board.Width) ++choice.RowsCompleted;
  }
  return choice;
}

std::optional<BotChoice> BotPlan::Choose(const BotBoard& board, const std::vector<glm::ivec2>& shape,
                                         std::mt19937& random) {
  std::vector<BotChoice> best;
  // RowSum is negated because the larger tuple wins and a smaller sum is better.
  auto better = [](const BotChoice& a, const BotChoice& b) {
    return std::tuple(a.RowsCompleted, a.ThreatCovered, -a.RowSum) >
           std::tuple(b.RowsCompleted, b.ThreatCovered, -b.RowSum);
  };
  for (int32_t y = 0; y < board.Height; ++y) {
    for (int32_t x = 0; x < board.Width; ++x) {
      const std::optional<BotChoice> choice = Score(board, shape, {x, y});
      if (!choice) continue;
      if (best.empty() || better(*choice, best.front())) best.assign(1, *choice);
      else if (!better(best.front(), *choice)) best.push_back(*choice);
    }
  }
  // Returns before the draw, so a group that fits nowhere leaves the generator's sequence
  // unchanged.
  if (best.empty()) return std::nullopt;
  // The generator's raw output is the same on every platform; a distribution object is not.
  return best[static_cast<size_t>(random()) % best.size()];
}

}  // namespace game
