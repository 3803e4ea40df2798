/*
 * Writes each requested URL to the log instead of opening it.
 */
#include "engine/services/local_url_opener.h"

#include "engine/core/log.h"

namespace engine {

void LocalUrlOpener::Open(std::string_view url) { Log::Info("open url: {}", url); }

}  // namespace engine
