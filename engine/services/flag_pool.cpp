/*
 * Turns country codes into textures, painting a design on first request and handing out the same
 * shared texture from then on.
 */
#include "engine/services/flag_pool.h"

#include "engine/core/log.h"
#include "engine/services/flag_designs.h"
#include "engine/services/flag_painter.h"
#include "engine/services/services.h"

namespace engine {

std::shared_ptr<const Texture> FlagPool::Flag(std::string_view id) {
  if (auto found = drawn_.find(id); found != drawn_.end()) return found->second;
  const std::optional<FlagDesign> design = FlagDesigns::Find(id);
  // A miss is not stored, so a repeated request for an undesigned code searches and logs again.
  if (!design) {
    Log::Warning("FlagPool: no flag for the country code \"{}\"", id);
    return nullptr;
  }
  std::shared_ptr<const Texture> flag = FlagPainter::Paint(*design, kWidth, kHeight);
  drawn_.emplace(std::string(id), flag);
  return flag;
}

std::shared_ptr<const Texture> FlagPool::RandomFlag() { return Flag(Services::Publisher().RandomFlagId()); }

}  // namespace engine
