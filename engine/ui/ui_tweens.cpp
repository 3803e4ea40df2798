#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_text.h"

namespace engine {
namespace {

// On the tweens of the component's own world, targeting the component; a world given no
// tweens plays none.
TweenHandle AddFor(Component& component, Tween tween) {
  TweenManager* tweens = component.GetGameObject().GetWorld().GetContext().Find<TweenManager>();
  return tweens ? tweens->Add(std::move(tween)).SetTarget(component) : TweenHandle();
}

// Reads and writes one member of a component through a Ref, so that a tween outliving its
// component (between the destruction and the tween noticing) touches nothing.
template <class T, class V, class Member>
TweenHandle MemberTween(T& component, Member member, V end, float duration) {
  Ref<T> ref = &component;
  auto get = [ref, member]() -> V {
    const T* c = ref.Get();
    return c ? member(*c) : V{};
  };
  auto set = [ref, member](V value) {
    if (T* c = ref.Get()) member(*c) = value;
  };
  return AddFor(component, ValueTween::Of(std::function<V()>(get), std::function<void(V)>(set), end, duration));
}

template <class T>
TweenHandle ColourFade(T& component, float endAlpha, float duration) {
  Ref<T> ref = &component;
  auto get = [ref]() { return ref ? ref->Color : Color::Clear; };
  auto set = [ref](Color value) {
    if (T* c = ref.Get()) c->Color = value;
  };
  return AddFor(component, ValueTween::Alpha(get, set, endAlpha, duration));
}

}  // namespace

TweenHandle UiTweens::Fade(UiGraphic& graphic, float endAlpha, float duration) {
  return ColourFade(graphic, endAlpha, duration);
}

TweenHandle UiTweens::Fade(WorldText& label, float endAlpha, float duration) {
  return ColourFade(label, endAlpha, duration);
}

TweenHandle UiTweens::Fade(UiGroup& group, float endAlpha, float duration) {
  return MemberTween(group, [](auto& g) -> auto& { return g.Alpha; }, endAlpha, duration);
}

TweenHandle UiTweens::ColorTo(UiGraphic& graphic, Color end, float duration) {
  return MemberTween(graphic, [](auto& g) -> auto& { return g.Color; }, end, duration);
}

TweenHandle UiTweens::Fill(UiImage& image, float endAmount, float duration) {
  return MemberTween(image, [](auto& i) -> auto& { return i.FillAmount; }, endAmount, duration);
}

TweenHandle UiTweens::AnchorMove(UiRect& rect, glm::vec2 end, float duration) {
  return MemberTween(rect, [](auto& r) -> auto& { return r.AnchoredPosition; }, end, duration);
}

}  // namespace engine
