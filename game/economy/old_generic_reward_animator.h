#pragma once
// OldGenericRewardAnimator: a general reward animation, kept for scene code although no part
// of the game plays it at present. Icons appear at an origin, scatter around it, then fly one
// after another to a destination, each flight a little shorter than the one before and each
// arrival ticking a callback (for a counter to step up); a "+ amount" text rises from the
// origin and fades. Items are copies of two templates, kept and reused: idle ones wait under
// the default layer and are taken before new copies are made.
//
// One animator for the whole game: the first registers itself and survives scene loads (its
// whole tree is kept), a later one removes itself when it is made.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_handle.h"
#include "game/economy/image_animation_item.h"
#include "game/economy/text_animated_item.h"
#include "game/util/scene_singleton.h"

namespace engine {
class Transform;
class UiRect;
}  // namespace engine

namespace game {

class OldGenericRewardAnimator final : public SceneSingleton<OldGenericRewardAnimator> {
 public:
  using Callback = std::function<void()>;

  // What the scene author sets.
  struct EditorReferences {
    // Template whose copies carry an ImageAnimationItem.
    std::string BaseItem;
    // Scatter radius, in reference units.
    float CircleSize = 100.0f;
    // Template whose copies carry a TextAnimatedItem.
    std::string BaseText;
    // Where idle items rest; the animator's own object when none.
    engine::Ref<engine::Transform> DefaultLayer;
  };

  // [SECTION] timing, in seconds after the call's delay
  static constexpr float kScatterSeconds = 0.3f;
  // Icon i sets off the sum over k < i of max(0, 0.1 - 0.005 k) after the scatter ...
  static constexpr float kFirstGap = 0.1f;
  static constexpr float kGapShrink = 0.005f;
  // ... and flies max(0.1, 0.7 - 0.02 i).
  static constexpr float kFirstFlight = 0.7f;
  static constexpr float kFlightShrink = 0.02f;
  static constexpr float kShortestFlight = 0.1f;
  // The text shows 0.5 s in, 100 units above the origin, rises 200 units in 1 s and fades
  // out over 2 s.
  static constexpr float kTextShows = 0.5f;
  static constexpr float kTextOffset = 100.0f;
  static constexpr float kTextRise = 200.0f;
  static constexpr float kTextRiseSeconds = 1.0f;
  static constexpr float kTextFadeSeconds = 2.0f;
  // An animation without icons still lasts this much longer.
  static constexpr float kEmptyPause = 1.0f;

  EditorReferences references;

  // The registered animator, or the first one in the scene when none is registered.
  static OldGenericRewardAnimator* Instance();

  void Awake() override;
  // Everything under way ends at once (see Clear).
  void OnDisable() override;

  // The top-level canvas above t, or t itself when it is on none.
  static engine::Transform& FindRootCanvasTransform(engine::Transform& t);

  // Animates a reward of qty from origin to destination: `steps` icons (when useCurrency) of
  // `size` reference units showing `icon` (the item's own picture when none), and the text
  // "+ qty" (when useText). The items are placed on `parent`, or on the root canvas of
  // origin when none. tickCallback runs as each icon arrives, finalCallback once at the
  // end; with 0 (or fewer) steps or an amount of 0 (or less), finalCallback runs at once
  // and nothing shows.
  void AnimateCurrency(int32_t qty, int32_t steps, engine::UiRect& origin, engine::UiRect& destination,
                       glm::vec2 size, bool useText, bool useCurrency, Callback tickCallback, Callback finalCallback,
                       float delay, engine::Ref<engine::Transform> parent, float circleSize,
                       std::shared_ptr<const engine::Texture> icon);
  // Plays prepared items: see the timing above. At the end the items go back to idle.
  void AnimateSingleCurrency(engine::Ref<TextAnimatedItem> text,
                             std::vector<engine::Ref<ImageAnimationItem>> currencyIcons,
                             engine::UiRect& destination, Callback displayUpdateFunction, Callback finalCallback,
                             float delay);
  // Completes every animation under way at once (their final callbacks run, their ticks do
  // not) and returns every item to idle.
  void Clear();

  // [SECTION] what tests look at
  const std::vector<engine::Ref<ImageAnimationItem>>& MovingItems() const { return _movingItems; }
  const std::vector<engine::Ref<TextAnimatedItem>>& MovingTexts() const { return _movingTexts; }
  size_t ReadyItemCount() const { return _readyItems.size(); }
  size_t ReadyTextCount() const { return _readyTexts.size(); }
  size_t PlayingCount() const { return _playingSequences.size(); }

 private:
  engine::Transform& IdleLayer();
  // An idle item (or a new copy of the template), none when the template has no such item.
  engine::Ref<ImageAnimationItem> TakeItem();
  engine::Ref<TextAnimatedItem> TakeText();
  // Under origin at `offset`, then onto the layer the animation plays on, where it was.
  void Place(engine::UiRect& item, engine::UiRect& origin, glm::vec2 offset, engine::Transform& layer);
  // The end of one animation: its items back to idle.
  void Finish(engine::TweenId sequence, const std::vector<engine::Ref<ImageAnimationItem>>& icons,
              engine::Ref<TextAnimatedItem> text);

  std::deque<engine::Ref<ImageAnimationItem>> _readyItems;
  std::vector<engine::Ref<ImageAnimationItem>> _movingItems;
  std::deque<engine::Ref<TextAnimatedItem>> _readyTexts;
  std::vector<engine::Ref<TextAnimatedItem>> _movingTexts;
  std::vector<engine::SequenceHandle> _playingSequences;
};

}  // namespace game
