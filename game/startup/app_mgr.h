#pragma once
// AppMgr: a per-scene object with an internet check. Nothing in the game asks it; the
// game manager answers the same question for the upgrade buttons.

#include "game/util/scene_singleton.h"

namespace game {

class AppMgr final : public SceneSingleton<AppMgr> {
 public:
  // True when the platform reports any network reachability.
  bool HasInternetConnection() const;
  void CheckInterstitialAd() {}
};

}  // namespace game
