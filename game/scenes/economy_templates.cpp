/*
 * Registers builders for two coin bursts, a single coin picture and an outlined text. Registering
 * only stores the builders; each one later fills the root it is given with components and points
 * the animation component at the parts it drives. One coin texture is held by the three builders
 * that show it, so their copies share a single picture. The flying itself belongs to the animation
 * components, which get their coins here already made.
 */
#include "game/scenes/economy_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coin_image.h"
#include "game/economy/image_animation_item.h"
#include "game/economy/level_complete_coins_animation.h"
#include "game/economy/text_animated_item.h"
#include "game/economy/ui_coins_animation.h"
#include "game/pools/menu_pool.h"
#include "game/pools/pool_names.h"
#include "game/scenes/start_look.h"

namespace game {
namespace {

using Coin = std::shared_ptr<const engine::Texture>;

// A burst laid loose on no canvas draws just above the HUD; placed on a canvas, it draws
// with that canvas, over what was there before it.
constexpr int kLooseBurstSortingOrder = 1;

// One coin of a burst: centred on the burst, hidden at scale 0 until it flies, and never in
// the way of a tap.
engine::Ref<engine::UiRect> AddCoin(engine::GameObject& burst, int index, const Coin& coin, float size) {
  engine::GameObject& object = engine::NewObject("Coin" + std::to_string(index), &burst.GetTransform());
  auto& rect = object.AddComponent<engine::UiRect>(glm::vec2(0.5f), glm::vec2(size));
  auto& image = object.AddComponent<engine::UiImage>(engine::Color::White);
  image.Sprite = coin;
  image.RaycastTarget = false;
  object.GetTransform().SetLocalScale(glm::vec3(0.0f));
  object.SetActive(false);
  return &rect;
}

// Makes the coins as children of the burst in index order, Coin0 to Coin49 for a count of 50, and
// returns them in the same order. They are made up front, so a burst cannot fly more coins than
// kBurstCoins.
std::vector<engine::Ref<engine::UiRect>> AddCoins(engine::GameObject& burst, const Coin& coin, float size) {
  std::vector<engine::Ref<engine::UiRect>> coins;
  coins.reserve(EconomyTemplates::kBurstCoins);
  for (int i = 0; i < EconomyTemplates::kBurstCoins; ++i) coins.push_back(AddCoin(burst, i, coin, size));
  return coins;
}

// The root rect has no size, so it serves only as the point the coins are centred on; each coin
// brings its own 110 by 110.
void BuildHudBurst(engine::GameObject& root, const Coin& coin) {
  root.AddComponent<engine::Canvas>(kLooseBurstSortingOrder);
  root.AddComponent<engine::UiRect>(glm::vec2(0.5f), glm::vec2(0.0f));
  auto& burst = root.AddComponent<UICoinsAnimation>();
  burst.coins = AddCoins(root, coin, EconomyTemplates::kHudCoinSize);
}

// Adds no canvas of its own, unlike the HUD burst, so that the coins draw with the dialog the
// burst is placed in.
void BuildDialogBurst(engine::GameObject& root, const Coin& coin) {
  root.AddComponent<engine::UiRect>(glm::vec2(0.5f), glm::vec2(0.0f));
  root.AddComponent<LevelCompleteCoinsAnimation>().coins = AddCoins(root, coin, EconomyTemplates::kDialogCoinSize);
}

// The coin goes in twice, as the image's sprite and as the item's DefaultSprite, so the icon
// starts out showing its default.
void BuildRewardIcon(engine::GameObject& root, const Coin& coin) {
  auto& rect = root.AddComponent<engine::UiRect>(glm::vec2(0.5f), glm::vec2(EconomyTemplates::kHudCoinSize));
  auto& image = root.AddComponent<engine::UiImage>(engine::Color::White);
  image.Sprite = coin;
  image.RaycastTarget = false;
  auto& item = root.AddComponent<ImageAnimationItem>();
  item.Img = &image;
  item.Tr = &rect;
  item.DefaultSprite = coin;
}

// The rect is 140 high for text of size 84, which leaves 56 units for the outline and tall glyphs.
void BuildRewardText(engine::GameObject& root) {
  auto& rect = root.AddComponent<engine::UiRect>(glm::vec2(0.5f), glm::vec2(600.0f, 140.0f));
  auto& label = root.AddComponent<engine::UiText>("", EconomyTemplates::kRewardTextSize, StartLook::Title);
  label.OutlineColor = StartLook::Backdrop;
  label.OutlineWidth = 6.0f;
  auto& item = root.AddComponent<TextAnimatedItem>();
  item.Text = &label;
  item.Tr = &rect;
}

}  // namespace

void EconomyTemplates::Register(engine::Templates& templates) { Register(templates, CoinImage::Make()); }

// The lambdas capture the coin by value because they run after this call has returned; a captured
// reference to the parameter would dangle by then.
void EconomyTemplates::Register(engine::Templates& templates, Coin coin) {
  templates.Register(PoolNames::UICoinsAnimation, [coin](engine::GameObject& root) { BuildHudBurst(root, coin); });
  templates.AddToFolder(MenuPool::TARGET_DIR, PoolNames::UICoinsAnimation);
  templates.Register(kLevelCompleteCoins, [coin](engine::GameObject& root) { BuildDialogBurst(root, coin); });
  templates.Register(kRewardIcon, [coin](engine::GameObject& root) { BuildRewardIcon(root, coin); });
  templates.Register(kRewardText, [](engine::GameObject& root) { BuildRewardText(root); });
}

}  // namespace game
