/*
 * Flies reward icons and a rising amount text from an origin to a destination, reusing the items
 * between rewards. AnimateCurrency takes items from the ready queues, or copies the templates when
 * these are empty, places them over the origin and lists them as moving. AnimateSingleCurrency
 * then builds the timeline, whose completion calls Finish to put the items back in the queues.
 * Clear cuts this short by completing the running sequences and collecting what is still listed as
 * moving. An item must leave its moving list before it is queued, or two rewards could share it.
 */
#include "game/economy/old_generic_reward_animator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/ui_screen_space.h"

namespace game {
namespace {

template <class T>
void Erase(std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const engine::Ref<T>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The first idle item that still exists.
template <class T>
engine::Ref<T> TakeReady(std::deque<engine::Ref<T>>& ready) {
  // Queued items can be destroyed while idle, so dead references are dropped until a live one
  // turns up; an empty result tells the caller to make a copy.
  while (!ready.empty()) {
    engine::Ref<T> item = ready.front();
    ready.pop_front();
    if (item) return item;
  }
  return {};
}

template <class T>
engine::Ref<T> MakeCopy(const std::string& templateName, engine::Transform& layer) {
  engine::GameObject* copy = engine::Instantiate(templateName, &layer);
  if (!copy) return {};
  T* item = copy->GetComponent<T>();
  if (!item) {
    engine::Log::Error("OldGenericRewardAnimator: template \"{}\" has no item to animate", templateName);
    // The copy is already in the scene at this point, so it has to be removed rather than just
    // ignored.
    engine::Destroy(*copy);
    return {};
  }
  copy->GetTransform().SetLocalScale(glm::vec3(1.0f));
  return item;
}

// Icon i sets off this long after the first one.
float LaunchGap(int32_t i) {
  // Sums the gaps before icon i, each smaller than the last by kGapShrink. Icon 0 waits 0 and icon
  // 3 waits 3 × kFirstGap - 3 × kGapShrink while no gap has reached zero. The floor at 0 keeps a
  // later icon from leaving before an earlier one.
  float sum = 0.0f;
  for (int32_t k = 0; k < i; ++k)
    sum += std::max(0.0f, OldGenericRewardAnimator::kFirstGap - OldGenericRewardAnimator::kGapShrink * k);
  return sum;
}

float FlightSeconds(int32_t i) {
  // Later icons fly faster, down to a floor that keeps a long row of icons from ending up with a
  // zero or negative duration.
  return std::max(OldGenericRewardAnimator::kShortestFlight,
                  OldGenericRewardAnimator::kFirstFlight - OldGenericRewardAnimator::kFlightShrink * i);
}

}  // namespace

// [SECTION] the one animator

OldGenericRewardAnimator* OldGenericRewardAnimator::Instance() {
  // The search covers the case where no animator has registered itself yet.
  if (OldGenericRewardAnimator* registered = SceneSingleton::Instance()) return registered;
  return engine::FindObjectOfType<OldGenericRewardAnimator>();
}

void OldGenericRewardAnimator::Awake() {
  SceneSingleton::Awake();
  // An animator that is not the registered one must not be kept across scene loads.
  if (SceneSingleton::Instance() != this) return;
  GetTransform().Root().GetGameObject().DontDestroyOnLoad();
}

void OldGenericRewardAnimator::OnDisable() { Clear(); }

engine::Transform& OldGenericRewardAnimator::FindRootCanvasTransform(engine::Transform& t) {
  engine::Transform* root = nullptr;
  // The walk goes on past the first canvas found, so the outermost one wins; with no canvas above
  // it, the given transform serves as the layer.
  for (engine::Transform* p = &t; p; p = p->Parent())
    if (p->GetGameObject().GetComponent<engine::Canvas>()) root = p;
  return root ? *root : t;
}

// [SECTION] animating

void OldGenericRewardAnimator::AnimateCurrency(int32_t qty, int32_t steps, engine::UiRect& origin,
                                               engine::UiRect& destination, glm::vec2 size, bool useText,
                                               bool useCurrency, Callback tickCallback, Callback finalCallback,
                                               float delay, engine::Ref<engine::Transform> parent, float circleSize,
                                               std::shared_ptr<const engine::Texture> icon) {
  // Nothing to show for no steps; a negative amount would read "+ -5".
  if (steps <= 0 || qty <= 0) {
    // The final callback still runs, at once and without the delay, so a caller waiting for the
    // end of the animation is not left hanging.
    if (finalCallback) finalCallback();
    return;
  }
  references.CircleSize = circleSize;
  engine::Transform* given = parent.Get();
  engine::Transform& layer = given ? *given : FindRootCanvasTransform(origin.GetTransform());

  std::vector<engine::Ref<ImageAnimationItem>> icons;
  if (useCurrency) {
    icons.reserve(static_cast<size_t>(steps));
    for (int32_t i = 0; i < steps; ++i) {
      engine::Ref<ImageAnimationItem> item = TakeItem();
      engine::UiRect* rect = item ? item->Tr.Get() : nullptr;
      // A missing item just makes the row shorter. The tick callback follows the icons that fly,
      // so it then runs fewer times than `steps`.
      if (!rect) continue;
      icons.push_back(item);
      _movingItems.push_back(item);
      rect->SizeDelta = size;
      Place(*rect, origin, {0.0f, 0.0f}, layer);
      if (engine::UiImage* image = item->Img.Get()) image->Sprite = icon ? icon : item->DefaultSprite;
    }
  }

  engine::Ref<TextAnimatedItem> text;
  if (useText) {
    text = TakeText();
    engine::UiRect* rect = text ? text->Tr.Get() : nullptr;
    if (rect) {
      if (engine::UiText* label = text->Text.Get()) label->Text = "+ " + std::to_string(qty);
      // Hidden until the sequence shows it, since the delay may leave it waiting at the origin.
      text->GetGameObject().SetActive(false);
      _movingTexts.push_back(text);
      Place(*rect, origin, {0.0f, kTextOffset}, layer);
    } else {
      text = {};
    }
  }

  AnimateSingleCurrency(text, std::move(icons), destination, std::move(tickCallback), std::move(finalCallback),
                        delay);
}

void OldGenericRewardAnimator::AnimateSingleCurrency(engine::Ref<TextAnimatedItem> text,
                                                     std::vector<engine::Ref<ImageAnimationItem>> currencyIcons,
                                                     engine::UiRect& destination, Callback displayUpdateFunction,
                                                     Callback finalCallback, float delay) {
  engine::SequenceHandle sequence = engine::Tweens::NewSequence();
  // Listed so that Clear can find it; Finish takes it out again by its id.
  _playingSequences.push_back(sequence);

  engine::UiText* label = text ? text->Text.Get() : nullptr;
  engine::UiRect* textRect = text ? text->Tr.Get() : nullptr;
  if (label && textRect) {
    const float shows = delay + kTextShows;
    sequence.InsertCallback(shows, [text] {
      if (!text) return;
      // A reused text comes back with the alpha its last fade left at 0, so it is made opaque
      // before the next fade begins.
      if (engine::UiText* l = text->Text.Get()) l->Color.a = 1.0f;
      text->GetGameObject().SetActive(true);
    });
    sequence.Insert(shows, engine::UiTweens::AnchorMove(*textRect, {0.0f, kTextRise}, kTextRiseSeconds).SetRelative());
    sequence.Insert(shows, engine::UiTweens::Fade(*label, 0.0f, kTextFadeSeconds));
  }

  // Gives a reward without icons some length, so that its end does not come at once even when
  // there is no text either.
  if (currencyIcons.empty()) sequence.AppendInterval(kEmptyPause);

  // Read once for all icons: a destination that moves during the flight is not followed.
  const glm::vec2 arrival = destination.ScreenPivot();
  for (size_t i = 0; i < currencyIcons.size(); ++i) {
    ImageAnimationItem* icon = currencyIcons[i].Get();
    engine::UiRect* rect = icon ? icon->Tr.Get() : nullptr;
    if (!rect) continue;
    const int32_t index = static_cast<int32_t>(i);
    icon->GetGameObject().SetActive(true);
    const glm::vec2 scatter = engine::Random::InsideUnitCircle() * references.CircleSize;
    sequence.Insert(delay, engine::UiTweens::AnchorMove(*rect, scatter, kScatterSeconds)
                               .SetRelative()
                               .SetEase(engine::Ease::OutQuad));
    // The icons scatter together and then leave one by one: icon 0 as soon as the scatter ends,
    // icon 1 kFirstGap later.
    const float leaves = delay + kScatterSeconds + LaunchGap(index);
    const float flight = FlightSeconds(index);
    const engine::Ref<engine::GameObject> object = &icon->GetGameObject();
    sequence.Insert(leaves, UiScreenSpace::MoveTo(*rect, arrival, flight)
                                .SetEase(engine::Ease::OutQuad)
                                .OnComplete([object] {
                                  if (engine::GameObject* o = object.Get()) o->SetActive(false);
                                }));
    // Timed to the landing, so a counter driven by it climbs as the icons arrive.
    if (displayUpdateFunction) sequence.InsertCallback(leaves + flight, displayUpdateFunction);
  }

  const engine::Ref<OldGenericRewardAnimator> self = this;
  const engine::TweenId id = sequence.Id();
  sequence.OnComplete([self, id, icons = std::move(currencyIcons), text, finalCallback = std::move(finalCallback)] {
    // The items go back before the final callback runs, so a callback that starts another reward
    // can reuse them. The callback does not depend on the animator still existing.
    if (OldGenericRewardAnimator* animator = self.Get()) animator->Finish(id, icons, text);
    if (finalCallback) finalCallback();
  });
  sequence.SetTarget(GetGameObject());
}

void OldGenericRewardAnimator::Clear() {
  // Completing a sequence runs its end, which looks for it in this list: take the list first.
  std::vector<engine::SequenceHandle> playing = std::move(_playingSequences);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  _playingSequences.clear();
  for (const engine::SequenceHandle& sequence : playing)
    if (sequence.IsActive() && !sequence.IsComplete()) sequence.Kill(true);
  // Completed sequences have returned their items through Finish; this loop collects whatever is
  // still listed. The items keep their current parent, as Place sets a new one at the next use.
  for (const engine::Ref<ImageAnimationItem>& ref : _movingItems) {
    ImageAnimationItem* item = ref.Get();
    if (!item) continue;
    item->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (engine::UiImage* image = item->Img.Get()) image->Sprite = item->DefaultSprite;
    item->GetGameObject().SetActive(false);
    _readyItems.push_back(ref);
  }
  _movingItems.clear();
  for (const engine::Ref<TextAnimatedItem>& ref : _movingTexts) {
    TextAnimatedItem* item = ref.Get();
    if (!item) continue;
    item->GetTransform().SetLocalScale(glm::vec3(1.0f));
    item->GetGameObject().SetActive(false);
    _readyTexts.push_back(ref);
  }
  _movingTexts.clear();
}

// [SECTION] items

engine::Transform& OldGenericRewardAnimator::IdleLayer() {
  // Idle items rest under the animator itself when no layer is set.
  engine::Transform* layer = references.DefaultLayer.Get();
  return layer ? *layer : GetTransform();
}

engine::Ref<ImageAnimationItem> OldGenericRewardAnimator::TakeItem() {
  engine::Ref<ImageAnimationItem> item = TakeReady(_readyItems);
  return item ? item : MakeCopy<ImageAnimationItem>(references.BaseItem, IdleLayer());
}

engine::Ref<TextAnimatedItem> OldGenericRewardAnimator::TakeText() {
  engine::Ref<TextAnimatedItem> item = TakeReady(_readyTexts);
  return item ? item : MakeCopy<TextAnimatedItem>(references.BaseText, IdleLayer());
}

void OldGenericRewardAnimator::Place(engine::UiRect& item, engine::UiRect& origin, glm::vec2 offset,
                                     engine::Transform& layer) {
  engine::Transform& transform = item.GetTransform();
  // The item is first parented to the origin so that the offset is measured from there, and only
  // then moved to the layer with its place kept. Setting the offset after the move would measure
  // it from the layer instead.
  transform.SetParent(&origin.GetTransform(), false);
  transform.SetLocalScale(glm::vec3(1.0f));
  item.AnchoredPosition = offset;
  UiScreenSpace::SetParentKeepingPlace(item, layer);
}

void OldGenericRewardAnimator::Finish(engine::TweenId sequence,
                                      const std::vector<engine::Ref<ImageAnimationItem>>& icons,
                                      engine::Ref<TextAnimatedItem> text) {
  engine::Transform& idle = IdleLayer();
  for (const engine::Ref<ImageAnimationItem>& ref : icons) {
    // Already back when Clear took it first.
    if (!Contains(_movingItems, ref)) continue;
    Erase(_movingItems, ref);
    if (ImageAnimationItem* item = ref.Get()) {
      item->GetTransform().SetParent(&idle, false);
      item->GetGameObject().SetActive(false);
      _readyItems.push_back(ref);
    }
  }
  // Matches by id and finds nothing when Clear has already taken the list, which makes a
  // completion from there harmless.
  std::erase_if(_playingSequences, [sequence](const engine::SequenceHandle& s) { return s.Id() == sequence; });
  // The check on the moving list keeps a text that was already collected from being queued twice.
  if (text && Contains(_movingTexts, text)) {
    Erase(_movingTexts, text);
    text->GetTransform().SetParent(&idle, false);
    text->GetGameObject().SetActive(false);
    _readyTexts.push_back(text);
  }
}

}  // namespace game
