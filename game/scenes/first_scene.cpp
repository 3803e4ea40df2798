/*
 * Builds the opening scene's objects in code and wires them together. A full-canvas layout holds
 * one centred button, whose click handler targets a resolution script; that script in turn is
 * given the developer object, the button and the camera. Objects are made first and linked last,
 * since each link needs the address of something that already exists.
 */
#include "game/scenes/first_scene.h"

#include "engine/render/camera.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/devtools/developer_panel.h"
#include "game/devtools/developer_tools.h"
#include "game/scenes/scene_build.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/startup/developer_confirmation_button.h"
#include "game/startup/resolution_script.h"

namespace game {

void BuildFirstScene() {
  SceneBuild build;

  engine::GameObject& cameraObject = engine::NewObject("Main Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearColor = StartLook::Backdrop;

  // Shipped with the developer panel switched off: only the stored key turns it on.
  engine::GameObject& developer = engine::NewObject("DeveloperTools");
  // The panel is built while its object is still active; switching off comes after.
  DeveloperPanel::Build(developer.AddComponent<DeveloperTools>());
  developer.SetActive(false);

  engine::GameObject& canvas = UiBlocks::AddCanvas("FirstSceneCanvas", 0);
  auto& button = UiBlocks::AddPanel("DeveloperConfirmationButton", canvas,
                                    UiPlacement::At({0.5f, 0.5f}, {720.0f, 200.0f}), StartLook::Button, 40.0f);
  UiBlocks::AddLabel("Caption", button.GetGameObject(), UiPlacement::Fill(), "DEVELOPER MODE\nTAP TO START",
                     StartLook::TextSize);

  engine::GameObject& step = engine::NewObject("ResolutionScript");
  auto& script = step.AddComponent<ResolutionScript>();
  // The locals are references, so these addresses point at the scene's objects and outlast this
  // function.
  script.developerObject = &developer;
  script.developerConfirmationButton = &button.GetGameObject();
  script.currentCamera = &camera;
  button.GetGameObject().AddComponent<DeveloperConfirmationButton>().Target = &script;
}

}  // namespace game
