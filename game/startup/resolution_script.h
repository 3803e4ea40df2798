#pragma once
// ResolutionScript: the first scene's start step. It settles the developer mode of the run,
// lowers the rendering resolution of wide screens to 70 % of their width (never below 800
// pixels), waits until the new resolution shows or two seconds have passed, and opens the
// loading scene. A resolution that never showed is remembered in the profile, and the game
// stops asking for one on that device.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class ResolutionScript final : public engine::Component {
 public:
  static constexpr const char* NEXT_SCENE_NAME = "Korvex_SecondScene";
  static constexpr const char* DeveloperModeForcedByUserKey = "DeveloperModeForcedByUserKey";
  static constexpr const char* kResolutionTimedOutKey = "ResolutionAlreadyTimedOut";
  static constexpr int32_t kMinimumWidth = 800;
  static constexpr float kWidthFactor = 0.7f;
  static constexpr float kSettleSeconds = 0.1f;
  static constexpr float kTimeOutSeconds = 2.0f;

  // [SECTION] set in the scene
  // The developer tools' root; authored active, it turns the developer mode on.
  engine::Ref<engine::GameObject> developerObject;
  // Shown in developer mode; the start waits until it is pressed.
  engine::Ref<engine::GameObject> developerConfirmationButton;
  engine::Ref<engine::Camera> currentCamera;

  // [SECTION] state
  bool developerConfirmation = false;
  int32_t targetWidth = 0;
  int32_t targetHeight = 0;
  bool completed = false;

  // The width and height asked for on a w x h screen: 70 % of the width, at least 800, the
  // height following the screen's aspect ratio (integer division).
  static int32_t TargetWidthFor(int32_t w);
  static int32_t TargetHeightFor(int32_t width, int32_t w, int32_t h);

  static bool ResolutionAlreadyTimedOut();
  // Bound to the confirmation button.
  void SetDeveloperConfirmed();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartUp();
  void SetResolution();
  engine::Routine WaitForResolution();
  engine::Routine TimeOut();
  void ResolutionChangeCompleted();
  void SetCameraActive(bool active);
};

}  // namespace game
