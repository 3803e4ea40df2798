#pragma once
// LoadingScreenView: the loading scene's bar, which shrinks from full to empty as the
// controller's progress rises.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiImage;
}

namespace game {

class LoadingController;

class LoadingScreenView final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> _loadingBar;
  engine::Ref<LoadingController> _controller;

  void Update() override;
};

}  // namespace game
