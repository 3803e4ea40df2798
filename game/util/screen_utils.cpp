/*
 * Copies the main camera's view measures into static fields on Awake, then refreshes them each
 * frame from the remembered camera, so a newly chosen camera counts only after ReadCamera.
 */
#include "game/util/screen_utils.h"

#include "engine/core/log.h"

namespace game {

void ScreenUtils::Awake() {
  if (engine::Camera* camera = engine::Camera::Main()) {
    ReadCamera(*camera);
    return;
  }
  engine::Log::Error("ScreenUtils: no main camera; keeping the previous view measures");
}

void ScreenUtils::Update() {
  if (engine::Camera* camera = MainCamera.Get()) ReadCamera(*camera);
}

void ScreenUtils::ReadCamera(engine::Camera& camera) {
  MainCamera = &camera;
  orthographicSize = camera.OrthographicSize;
  aspect = camera.Aspect();
  ASPECT_RATIO = aspect;
}

}  // namespace game
