#pragma once
// CheatsManager: puts the cheat widgets (coins, level, reload, game speed, frame rate) into the
// publisher SDK's debug panel, beside its access button, the first time the panel is shown,
// and answers the widgets' reads and writes of the player's profile. It lives across scenes.
// A notification that finds no panel changes nothing; the next one tries again.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class CheatsManager final : public engine::Component {
 public:
  // The widget templates, made in this order.
  std::vector<std::string> widgetTemplates;

  // The registered manager, else the first one in the scene; none when there is neither.
  static CheatsManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  int32_t GetCurrentLevel() const;
  void SetLevel(int32_t val);
  void AddLevel(int32_t amount);
  int32_t GetCurrentCoins() const;
  void SetCoins(int64_t val);
  void AddCoins(int64_t amount);
  // The active scene loaded again by its name.
  void Reload();

  void OnDebugButtonClicked(bool appear);
  bool Initialized() const { return _initialized; }

 private:
  void Unsubscribe();

  static inline CheatsManager* _instance = nullptr;
  bool _initialized = false;
};

}  // namespace game
