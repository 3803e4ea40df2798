/*
 * Answers the internet check from the engine's network service on every call, caching nothing.
 */
#include "game/startup/app_mgr.h"

#include "engine/services/services.h"

namespace game {

bool AppMgr::HasInternetConnection() const { return engine::Services::Network().IsReachable(); }

}  // namespace game
