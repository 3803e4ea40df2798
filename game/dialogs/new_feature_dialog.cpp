/*
 * Finds the feature that belongs to the stored level and plays the entry of its card. The static
 * lookups compare LevelTotal with the schedule, and the shown flag is stored under the feature
 * found that way. Initialize switches the preview rig to the feature and gives its picture to the
 * card. InAnimationStarted builds the staggered entry and the looping glows, Update adds to the
 * turn of the rays, and OnDestroy ends the tweens and turns the rig off.
 */
#include "game/dialogs/new_feature_dialog.h"

#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/dialogs/new_feature_preview_render.h"
#include "game/persistence/storage.h"

namespace game {

std::string_view NewFeatureDialog::TitleOf(GameFeatureType type) {
  switch (type) {
    case GameFeatureType::PLUS_CUBE: return "Plus Cube";
    case GameFeatureType::WOODEN_BOX: return "Wooden Box";
    case GameFeatureType::STONE: return "Stone";
    case GameFeatureType::MULTIPLIER_SLOT: return "Multiplier Slot";
    case GameFeatureType::PRESENT_BOX: return "Present Box";
    case GameFeatureType::ENEMY_UNIT_CUBE: return "Evil Cube";
    case GameFeatureType::BOOSTER_ROCKET: return "Rocket Cube";
    case GameFeatureType::BOOSTER_BOMB: return "Bomb Cube";
    case GameFeatureType::ARMOR_CUBE: return "Armor Cube";
    case GameFeatureType::GOLDEN_CUBE: return "Coins Cube";
  }
  // Reached by a value outside the listed ones, which gets an empty title.
  return {};
}

bool NewFeatureDialog::IsItNewFeatureLevel() {
  const int level = Storage::LevelTotal.Get();
  // An exact match, not a threshold: level 7 finds STONE, level 8 finds nothing.
  for (const auto& [feature, requiredLevel] : REQUIRED_LEVELS)
    if (requiredLevel == level) return true;
  return false;
}

GameFeatureType NewFeatureDialog::GetFeatureForCurrentLevel() {
  const int level = Storage::LevelTotal.Get();
  for (const auto& [feature, requiredLevel] : REQUIRED_LEVELS)
    if (requiredLevel == level) return feature;
  // The same answer as on level 16, so a caller has to ask IsItNewFeatureLevel first: on level 3
  // the shown flag read or set through this is PLUS_CUBE's.
  return GameFeatureType::PLUS_CUBE;
}

bool NewFeatureDialog::IsCurrentLevelFeatureAlreadyShown() {
  return FeatureAlreadyShown.Get(GetFeatureForCurrentLevel());
}

void NewFeatureDialog::SetFeatureAlreadyShown() { FeatureAlreadyShown.Set(GetFeatureForCurrentLevel(), true); }

namespace {

constexpr float kStagger = 0.3f;
constexpr float kDrop = 100.0f;
constexpr float kLightTap = 0.3f;

template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& component) {
  T* c = component.Get();
  return c ? &c->GetTransform() : nullptr;
}

}  // namespace

void NewFeatureDialog::Initialize(GameFeatureType gameFeatureType) {
  NewFeaturePreviewRender* rig = NewFeaturePreviewRender::Instance();
  if (rig) rig->ActivateFeature(gameFeatureType);
  // A scene without the rig has no picture to show.
  if (engine::UiImage* picture = image.Get()) {
    picture->Sprite = rig ? rig->Picture() : nullptr;
    picture->GetGameObject().SetActive(rig != nullptr);
  }
  if (engine::UiText* label = Title.Get()) label->Text = std::string(TitleOf(gameFeatureType));
}

void NewFeatureDialog::OnContinueClicked() {
  // Gone before the card starts to close, so a second tap cannot call Hide again.
  if (engine::GameObject* button = continueButton.Get()) button->SetActive(false);
  Hide(false);
}

// [SECTION] the entry

void NewFeatureDialog::InAnimationStarted() {
  BaseDialog::InAnimationStarted();
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::UNLOCK_FEATURE, FxPlayMode::FRAME, 0.5f, 1.0f);
  for (const engine::Ref<engine::UiRect>& element : animatedElements1)
    if (engine::Transform* transform = TransformOf(element)) transform->SetLocalScale(glm::vec3(0.0f));
  if (engine::Transform* picture = TransformOf(image)) picture->SetLocalScale(glm::vec3(0.0f));

  // Finishing an earlier entry first puts its elements at rest, so the positions read below are
  // the authored ones and not some halfway point.
  seq.Kill(true);
  seq = engine::Tweens::NewSequence();
  for (size_t i = 0; i < animatedElements1.size(); ++i) {
    engine::UiRect* element = animatedElements1[i].Get();
    if (!element) continue;
    // The third element (i = 2) starts at 0.6 s and settles at 1.1 s; a missing element still uses
    // up its slot.
    const float at = kStagger * static_cast<float>(i);
    const glm::vec2 authored = element->AnchoredPosition;
    element->AnchoredPosition.y -= kDrop;
    seq.Insert(at, engine::UiTweens::AnchorMove(*element, authored, 0.5f))
        .Insert(at, engine::Tweens::Scale(element->GetTransform(), 1.0f, 0.3f))
        .InsertCallback(at, [] { VibrationMgr::VibrateTransient(kLightTap, kLightTap); });
  }
  seq.SetTarget(GetGameObject());

  // This tween and the two loops below run outside seq, which is why OnDestroy kills them by
  // transform.
  if (engine::Transform* picture = TransformOf(image))
    engine::Tweens::Scale(*picture, 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
  if (engine::Transform* rays = TransformOf(glow2)) {
    const glm::vec3 euler = rays->LocalEulerAngles();
    // A whole turn ends at the angle it began with, so FastBeyond360 is needed to travel the full
    // 360 degrees; the shortest way there would be no turn at all.
    engine::Tweens::LocalRotate(*rays, euler - glm::vec3(0.0f, 0.0f, 360.0f), 5.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
  }
  // Shrinks to 70% of its starting size in 2 s and grows back in the next 2 s.
  if (engine::Transform* glow = TransformOf(glow1))
    engine::Tweens::Scale(*glow, glow->LocalScale() * 0.7f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void NewFeatureDialog::Update() {
  BaseDialog::Update();
  if (engine::Transform* rays = TransformOf(glow2))
    rays->Rotate({0.0f, 0.0f, -kRaysDegreesPerSecond * engine::Time::DeltaTime()});
}

void NewFeatureDialog::OnDestroy() {
  BaseDialog::OnDestroy();
  seq.Kill(true);
  engine::Tweens::Kill(GetGameObject(), true);
  for (engine::Transform* transform : {TransformOf(glow1), TransformOf(glow2), TransformOf(image)})
    if (transform) engine::Tweens::Kill(*transform, true);
  for (const engine::Ref<engine::UiRect>& element : animatedElements1)
    if (engine::Transform* transform = TransformOf(element)) engine::Tweens::Kill(*transform, true);
  if (NewFeaturePreviewRender* rig = NewFeaturePreviewRender::Instance()) rig->Deactivate();
}

}  // namespace game
