#include "engine/render/virtual_camera.h"

namespace engine {
namespace {
uint64_t NextEnableOrder() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : All())
    if (!best || v->Priority > best->Priority || (v->Priority == best->Priority && v->enableOrder_ > best->enableOrder_))
      best = v;
  return best;
}

void VirtualCamera::OnEnable() {
  enableOrder_ = NextEnableOrder();
  registryEntry_.Join(this);
}

}  // namespace engine
