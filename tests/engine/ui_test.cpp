// UI canvas, headless: anchoring and scaling, draw order, group alpha, hit tests, placement
// by screen fractions, and text layout against fixed font metrics.

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fixed_font_metrics.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/utf8.h"
#include "engine/ui/world_text.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::UiGroup;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;

::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float eps = 0.01f) {
  // Each comparison is strict and per component, so one field off by eps or more fails the whole
  // rectangle. The tolerance absorbs float rounding from scaling and turning; a NaN also fails,
  // because comparing it gives false.
  const bool near = std::abs(actual.X - expected.X) < eps && std::abs(actual.Y - expected.Y) < eps &&
                    std::abs(actual.Width - expected.Width) < eps && std::abs(actual.Height - expected.Height) < eps;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.X << "," << actual.Y << " " << actual.Width << "x"
                                       << actual.Height << ") vs (" << expected.X << "," << expected.Y << " "
                                       << expected.Width << "x" << expected.Height << ")";
}

// Shared fixture for the canvas tests. The helpers build objects through the engine and return
// references to them, so a test can change a component and read the result without keeping a copy
// in step.
class UiTest : public test::RuntimeTest {
 protected:
  // Portrait reference 1080 x 1920, blending width and height evenly.
  Canvas& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    return engine::NewObject(name).AddComponent<Canvas>(sortingOrder);
  }

  // Size and position are in the canvas's reference units, and the anchor is a single point in the
  // parent's rectangle. The pivot keeps its default, the centre, so a 200 x 100 image anchored at
  // {0.5, 0.5} covers 440..640 by 910..1010 on the full screen.
  GameObject& MakeImage(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position = {0, 0}, Color color = Color::White) {
    GameObject& go = engine::NewObject(name, &parent.GetTransform());
    go.AddComponent<UiRect>(anchor, size, position);
    go.AddComponent<UiImage>(color);
    return go;
  }

  // Building the list also sets the screen size that later hit tests and rectangles use, so
  // calling this with the default argument puts the canvases back to 1080 x 1920.
  std::vector<std::string> DrawOrder(glm::vec2 screen = {1080, 1920}) {
    std::vector<engine::UiDrawItem> items;
    engine::BuildUiDrawList(screen, metrics, items);
    std::vector<std::string> names;
    for (const auto& item : items)
      std::visit([&](const auto& draw) { names.push_back(draw.Object->Name()); }, item);
    return names;
  }

  std::string HitName(glm::vec2 point) {
    engine::UiGraphic* hit = engine::UiHit(point);
    // A miss becomes an empty name, so tests can compare hits and misses in the same way without
    // touching a null pointer.
    return hit ? hit->GetGameObject().Name() : "";
  }

  engine::FixedFontMetrics metrics;
};

// [SECTION] layout

TEST_F(UiTest, ScaleFactorBlendsWidthAndHeightOnALogScale) {
  struct Case {
    glm::vec2 Screen;
    float Match;
    float Expected;
  };
  // The blend works on the logarithms of the two ratios, so it is a geometric mean. At 2160 x 960
  // the ratios are 2 and 0.5, which cancel to 1 at an even match, where a plain average would give
  // 1.25. At 2160 x 1920 they are 2 and 1, giving the square root of 2.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},   {{540, 960}, 0.0f, 0.5f},       {{540, 960}, 1.0f, 0.5f},
      {{2160, 1920}, 0.0f, 2.0f},   {{2160, 1920}, 1.0f, 1.0f},     {{2160, 1920}, 0.5f, 1.41421f},
      {{2160, 960}, 0.5f, 1.0f},    {{1080, 1920}, 7.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.Screen, {1080, 1920}, c.Match), c.Expected, 1e-4f)
        << c.Screen.x << "x" << c.Screen.y << " match " << c.Match;
  }
}

TEST_F(UiTest, AnchorsPlaceRectsAndKeepThemAnchoredWhenTheScreenResizes) {
  struct Case {
    const char* Name;
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    Rect AtFullSize;  // 1080 x 1920, one pixel per unit
    Rect AtHalfSize;  // 540 x 960, half a pixel per unit
  };
  // Size is the anchor span plus SizeDelta, and the pivot sits at its point in that span plus
  // Position, with y pointing up. For the top-right corner the pivot is at (1080 - 10, 1920 - 20)
  // = (1070, 1900); taking off the full 100 x 50 puts the lower left at (970, 1850). For the inset
  // case the width is 1080 - 40 = 1040.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}, {220, 455, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}, {485, 925, 50, 25}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}, {10, 10, 520, 940}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}, {0, 30, 1080, 150}, {0, 15, 540, 75}},
      {"pivot off centre", {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0}, {5, 0}, {40, 60}, {275, 960, 40, 60}, {137.5f, 480, 20, 30}},
      {"stretched from a corner pivot", {0, 0}, {1, 1}, {0, 0}, {10, 20}, {-100, -100}, {10, 20, 980, 1820}, {5, 10, 490, 910}},
  };
  Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    GameObject& go = engine::NewObject(c.Name, &canvas.GetTransform());
    auto& rect = go.AddComponent<UiRect>();
    rect.AnchorMin = c.AnchorMin;
    rect.AnchorMax = c.AnchorMax;
    rect.Pivot = c.Pivot;
    rect.AnchoredPosition = c.Position;
    rect.SizeDelta = c.SizeDelta;
    // The rectangle's own fields stay untouched between the two sizes, so the second result can
    // come only from resolving the same anchors against the new screen.
    canvas.SetScreenSize({1080, 1920});
    EXPECT_TRUE(RectNear(rect.ScreenRect(), c.AtFullSize)) << c.Name;
    canvas.SetScreenSize({540, 960});
    EXPECT_TRUE(RectNear(rect.ScreenRect(), c.AtHalfSize)) << c.Name;
  }
}

TEST_F(UiTest, ChildRectsResolveThroughTheParentChain) {
  Canvas& canvas = MakeCanvas();
  GameObject& panel = MakeImage("panel", canvas.GetGameObject(), {0.5f, 0.5f}, {200, 100});
  // Left half of the panel, then a 10-unit square in that half's top-right corner.
  GameObject& half = engine::NewObject("half", &panel.GetTransform());
  half.AddComponent<UiRect>().SetAnchors({0, 0}, {0.5f, 1});
  // SizeDelta is added to the anchor span, so zero makes the rectangle exactly that span: half of
  // 200 wide and all of 100 high. A leftover size would widen it.
  half.GetComponent<UiRect>()->SizeDelta = {0, 0};
  GameObject& dot = engine::NewObject("dot", &half.GetTransform());
  auto& dotRect = dot.AddComponent<UiRect>(glm::vec2{1, 1}, glm::vec2{10, 10});
  // With the pivot in its own top-right corner the square ends at the half's corner, (540, 1010),
  // and starts at (530, 1000). A centred pivot would leave it half outside.
  dotRect.Pivot = {1, 1};
  // An object without a UiRect passes its parent's rectangle through.
  GameObject& plain = engine::NewObject("plain", &half.GetTransform());
  GameObject& inPlain = engine::NewObject("inPlain", &plain.GetTransform());
  auto& inPlainRect = inPlain.AddComponent<UiRect>();
  inPlainRect.Stretch();

  EXPECT_TRUE(RectNear(half.GetComponent<UiRect>()->ScreenRect(), {440, 910, 100, 100}));
  EXPECT_TRUE(RectNear(dotRect.ScreenRect(), {530, 1000, 10, 10}));
  EXPECT_TRUE(RectNear(inPlainRect.ScreenRect(), {440, 910, 100, 100}));
  canvas.SetScreenSize({540, 960});
  EXPECT_TRUE(RectNear(dotRect.ScreenRect(), {265, 500, 5, 5}));
}

TEST_F(UiTest, TransformScaleAndTurnApplyAboutThePivotDownTheTree) {
  Canvas& canvas = MakeCanvas();
  GameObject& panel = MakeImage("panel", canvas.GetGameObject(), {0.5f, 0.5f}, {200, 100});
  GameObject& corner = MakeImage("corner", panel, {1, 1}, {20, 20});
  // The panel's pivot is at (540, 960), and scaling spreads its edges from there: 200 x 100
  // becomes 400 x 200. The corner lies (100, 50) from that pivot, so it moves to (740, 1060), and
  // its 40-pixel square starts at (720, 1040).
  panel.GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(RectNear(panel.GetComponent<UiRect>()->ScreenRect(), {340, 860, 400, 200}));
  // The child's corner anchor moved out with its scaled parent, and it grew with it.
  EXPECT_TRUE(RectNear(corner.GetComponent<UiRect>()->ScreenRect(), {720, 1040, 40, 40}));

  // The scale goes back to 1 first, so that the next rectangles show the turn alone. Turning the
  // corner's offset (100, 50) by 90 degrees gives (-50, 100), which puts its centre at (490,
  // 1060).
  panel.GetTransform().SetLocalScale({1, 1, 1});
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn counter-clockwise: the wide panel stands upright, its top-right corner
  // now at the top-left.
  EXPECT_TRUE(RectNear(panel.GetComponent<UiRect>()->ScreenRect(), {490, 860, 100, 200}));
  EXPECT_TRUE(RectNear(corner.GetComponent<UiRect>()->ScreenRect(), {480, 1050, 20, 20}));
}

// [SECTION] placing by screen fractions

TEST_F(UiTest, ScreenFractionPlacementPutsThePivotThereUnderAnyParent) {
  Canvas& canvas = MakeCanvas();
  GameObject& panel = MakeImage("panel", canvas.GetGameObject(), {0.2f, 0.7f}, {300, 300}, {15, -40});
  // The parent is off centre, offset and scaled, and the badge hangs from its lower right corner.
  // A fraction therefore cannot simply be written to AnchoredPosition; the parent's placement and
  // scale have to be undone first.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  GameObject& badge = MakeImage("badge", panel, {1, 0}, {50, 50});
  auto& rect = *badge.GetComponent<UiRect>();
  const glm::vec2 fractions[] = {{0.25f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.1f}};
  for (glm::vec2 screen : {glm::vec2{1080, 1920}, glm::vec2{540, 960}}) {
    canvas.SetScreenSize(screen);
    for (glm::vec2 f : fractions) {
      // This is called again after each resize, because the position is worked out for the current
      // screen. AnchorAtFraction, tested next, is called once and has to hold for later sizes.
      rect.SetScreenFractionPosition(f);
      const glm::vec2 pivot = rect.ScreenPivot();
      EXPECT_NEAR(pivot.x, f.x * screen.x, 0.01f);
      EXPECT_NEAR(pivot.y, f.y * screen.y, 0.01f);
    }
  }
}

TEST_F(UiTest, AnchoringAtAFractionSurvivesAResize) {
  Canvas& canvas = MakeCanvas();
  GameObject& marker = MakeImage("marker", canvas.GetGameObject(), {0, 0}, {40, 40}, {300, 300});
  auto& rect = *marker.GetComponent<UiRect>();
  // The marker starts with an offset of (300, 300), which must not survive the call: on the first
  // screen the pivot belongs at 0.3 * 1080 = 324, not 624. The three screens differ in shape, so
  // scaling a fixed offset would not pass either.
  rect.AnchorAtFraction({0.3f, 0.8f});
  for (glm::vec2 screen : {glm::vec2{1080, 1920}, glm::vec2{720, 1600}, glm::vec2{1600, 900}}) {
    canvas.SetScreenSize(screen);
    EXPECT_NEAR(rect.ScreenPivot().x, 0.3f * screen.x, 0.01f);
    EXPECT_NEAR(rect.ScreenPivot().y, 0.8f * screen.y, 0.01f);
  }
}

TEST_F(UiTest, ScreenAndCanvasPointsConvertBothWays) {
  Canvas& canvas = MakeCanvas();
  canvas.SetScreenSize({540, 960});
  // At 540 x 960 one reference unit is half a pixel, so going to the canvas divides by 0.5 and
  // going back multiplies by it. The canvas size stays 1080 x 1920 because screen and scale shrink
  // together.
  EXPECT_EQ(canvas.ScreenToCanvas({270, 480}), glm::vec2(540, 960));
  EXPECT_EQ(canvas.CanvasToScreen({1080, 1920}), glm::vec2(540, 960));
  EXPECT_EQ(canvas.CanvasSize(), glm::vec2(1080, 1920));

  GameObject& panel = MakeImage("panel", canvas.GetGameObject(), {0.5f, 0.5f}, {200, 100});
  const glm::vec2 local = panel.GetComponent<UiRect>()->ScreenToLocal({270 + 25, 480 - 10});
  EXPECT_NEAR(local.x, 50, 1e-3f);  // reference units from the pivot
  EXPECT_NEAR(local.y, -20, 1e-3f);
}

// [SECTION] drawing order and opacity

TEST_F(UiTest, DrawOrderIsHierarchyOrderWithinCanvasesAndSortingOrderAcross) {
  Canvas& a = MakeCanvas(0, "A");
  GameObject& a1 = MakeImage("a1", a.GetGameObject(), {0.5f, 0.5f}, {10, 10});
  MakeImage("a1child", a1, {0.5f, 0.5f}, {5, 5});
  GameObject& a2 = MakeImage("a2", a.GetGameObject(), {0.5f, 0.5f}, {10, 10});
  // B is created second but sorts lowest, so its image comes first. A and C tie at 0 and keep
  // their creation order.
  Canvas& b = MakeCanvas(-1, "B");
  MakeImage("b1", b.GetGameObject(), {0.5f, 0.5f}, {10, 10});
  Canvas& c = MakeCanvas(0, "C");
  MakeImage("c1", c.GetGameObject(), {0.5f, 0.5f}, {10, 10});

  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b1", "a1", "a1child", "a2", "c1"}));
  // Moving a2 to the front swaps it with a1, and a1child still directly follows its parent because
  // the walk goes depth first. The new sorting order takes effect at the next build with no
  // further call.
  a2.GetTransform().SetSiblingIndex(0);
  b.SortingOrder = 5;
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a2", "a1", "a1child", "c1", "b1"}));
  // Deactivating a1 removes its child as well. Disabling only the Canvas component is enough to
  // drop c1, although its object stays active.
  a1.SetActive(false);
  c.SetEnabled(false);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a2", "b1"}));
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTreeAndZeroDrawsNothing) {
  Canvas& canvas = MakeCanvas();
  GameObject& dialog = MakeImage("dialog", canvas.GetGameObject(), {0.5f, 0.5f}, {400, 400}, {0, 0}, Color::Blue);
  auto& dialogGroup = dialog.AddComponent<UiGroup>(0.5f);
  GameObject& row = engine::NewObject("row", &dialog.GetTransform());
  auto& rowGroup = row.AddComponent<UiGroup>(0.4f);
  GameObject& icon = MakeImage("icon", row, {0.5f, 0.5f}, {50, 50}, {0, 0}, Color(1, 0, 0, 0.5f));

  // Builds a fresh list on each call, so changes made to groups between the checks are seen. Items
  // that are not images are skipped by get_if.
  auto alphaOf = [&](const std::string& name) {
    std::vector<engine::UiDrawItem> items;
    engine::BuildUiDrawList({1080, 1920}, metrics, items);
    for (const auto& item : items)
      if (const auto* image = std::get_if<engine::UiImageDraw>(&item); image && image->Object->Name() == name)
        return image->Color.a;
    return -1.0f;  // not drawn
  };
  EXPECT_FLOAT_EQ(alphaOf("dialog"), 0.5f);
  // The icon's own alpha and both groups above it multiply: 0.5 * 0.4 * 0.5 = 0.1. A group also
  // applies to the image on its own object, which is why the dialog shows 0.5.
  EXPECT_FLOAT_EQ(alphaOf("icon"), 0.1f);
  EXPECT_FLOAT_EQ(engine::UiEffectiveAlpha(icon), 0.2f);  // groups only, the colour aside
  // A disabled group counts as fully opaque, leaving 0.5 * 0.5 = 0.25 for the icon.
  rowGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(alphaOf("icon"), 0.25f);
  dialogGroup.Alpha = 0.0f;
  EXPECT_EQ(DrawOrder(), std::vector<std::string>{});
  dialogGroup.Alpha = 1.0f;
  // The icon's own zero alpha drops just the icon, while the zero on the dialog's group above
  // dropped the dialog and everything below it.
  icon.GetComponent<UiImage>()->Color.a = 0.0f;
  EXPECT_EQ(DrawOrder(), std::vector<std::string>{"dialog"});
}

TEST_F(UiTest, FillsThatCoverNothingAreNotDrawnAndRadiusIsClamped) {
  Canvas& canvas = MakeCanvas();
  GameObject& bar = MakeImage("bar", canvas.GetGameObject(), {0.5f, 0.5f}, {200, 100});
  auto& image = *bar.GetComponent<UiImage>();
  image.CornerRadius = 500;
  image.SetFill(engine::FillMethod::Radial360, 0.25f, engine::FillOrigin::Top);
  std::vector<engine::UiDrawItem> items;
  engine::BuildUiDrawList({540, 960}, metrics, items);
  // An assertion that ends the test is needed here, since the next line indexes the list. On the
  // half-size screen the 200 x 100 bar is 100 x 50 pixels, so the radius of 500 is cut to 25.
  ASSERT_EQ(items.size(), 1u);
  const auto& draw = std::get<engine::UiImageDraw>(items[0]);
  EXPECT_FLOAT_EQ(draw.CornerRadius, 25.0f);  // half the short side, in pixels
  EXPECT_TRUE(draw.Radial);
  EXPECT_FLOAT_EQ(draw.RadialAmount, 0.25f);
  image.FillAmount = 0.0f;
  EXPECT_EQ(DrawOrder(), std::vector<std::string>{});
}

TEST_F(UiTest, LinearFillsKeepTheSideTheyStartFrom) {
  struct Case {
    engine::FillMethod Method;
    engine::FillOrigin Origin;
    float Amount;
    Rect Expected;
  };
  const Rect area{10, 20, 100, 50};
  // The filled part keeps the edge named by the origin. Right at 0.25 is 25 wide and starts at 10
  // + 100 - 25 = 85; top at 0.2 is 10 high and starts at 60. Amounts are clamped to 0..1, so -1
  // leaves a zero-height strip at the top edge. A radial fill returns the whole area, as its sweep
  // travels separately in RadialAmount.
  const Case cases[] = {
      {engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.5f, {10, 20, 50, 50}},
      {engine::FillMethod::Horizontal, engine::FillOrigin::Right, 0.25f, {85, 20, 25, 50}},
      {engine::FillMethod::Vertical, engine::FillOrigin::Bottom, 0.2f, {10, 20, 100, 10}},
      {engine::FillMethod::Vertical, engine::FillOrigin::Top, 0.2f, {10, 60, 100, 10}},
      {engine::FillMethod::Horizontal, engine::FillOrigin::Left, 1.5f, {10, 20, 100, 50}},
      {engine::FillMethod::Vertical, engine::FillOrigin::Top, -1.0f, {10, 70, 100, 0}},
      {engine::FillMethod::Radial360, engine::FillOrigin::Top, 0.3f, {10, 20, 100, 50}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(RectNear(engine::FilledArea(area, c.Method, c.Origin, c.Amount), c.Expected))
        << static_cast<int>(c.Method) << "/" << static_cast<int>(c.Origin) << " " << c.Amount;
}

// [SECTION] hit tests

class UiHitTest : public UiTest {
 protected:
  UiHitTest() {
    Canvas& canvas = MakeCanvas();
    MakeImage("backdrop", canvas.GetGameObject(), {0.5f, 0.5f}, {1080, 1920});
    // Created after the backdrop, so it is the later sibling and lies on top of it. The stretched
    // label covers the whole button, so any test that gets "button" back also shows that the label
    // let the point through.
    button = &MakeImage("button", canvas.GetGameObject(), {0.5f, 0.5f}, {200, 200});
    GameObject& label = engine::NewObject("label", &button->GetTransform());
    label.AddComponent<UiRect>().Stretch();
    label.AddComponent<UiText>("PLAY");
  }
  GameObject* button = nullptr;
  const glm::vec2 centre{540, 960};
};

TEST_F(UiHitTest, TopmostRaycastTargetWinsAndLabelsLetTapsThrough) {
  EXPECT_EQ(HitName(centre), "button");
  // The button reaches 100 pixels from its centre on each side, so 99 is inside and 101 falls
  // through to the backdrop.
  EXPECT_EQ(HitName(centre + glm::vec2(99, -99)), "button");
  EXPECT_EQ(HitName(centre + glm::vec2(101, 0)), "backdrop");
  EXPECT_EQ(HitName({-5, 100}), "");
  button->GetComponent<UiImage>()->RaycastTarget = false;
  EXPECT_EQ(HitName(centre), "backdrop");
  // The flag is restored before deactivating the button, so that the last check depends on the
  // active state alone.
  button->GetComponent<UiImage>()->RaycastTarget = true;
  button->SetActive(false);
  EXPECT_EQ(HitName(centre), "backdrop");
}

TEST_F(UiHitTest, InvisibleBlockersBlockUntilTheirGroupLetsTapsThrough) {
  Canvas& overlay = MakeCanvas(10, "overlay");
  GameObject& blocker = MakeImage("blocker", overlay.GetGameObject(), {0.5f, 0.5f}, {1080, 1920}, {0, 0}, Color::Clear);
  // The clear colour means the blocker is not drawn at all, yet it still takes the hit. Drawing
  // and hit testing therefore cannot share one visibility rule.
  EXPECT_EQ(HitName(centre), "blocker");
  auto& group = blocker.AddComponent<UiGroup>(0.0f);
  EXPECT_EQ(HitName(centre), "blocker");  // opacity alone does not let taps through
  group.BlocksRaycasts = false;
  EXPECT_EQ(HitName(centre), "button");
  EXPECT_FALSE(engine::UiBlocksRaycasts(blocker));
  // A group on the canvas itself covers everything in it.
  group.BlocksRaycasts = true;
  // The blocker's own group blocks again by now, so only the canvas's group can let the tap
  // through. One group that does not block, anywhere above, is enough.
  overlay.GetGameObject().AddComponent<UiGroup>().BlocksRaycasts = false;
  EXPECT_EQ(HitName(centre), "button");
}

TEST_F(UiHitTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
  // This canvas is created last but starts below the fixture's canvas, which has order 0. Raising
  // the order to 3 is a plain field write that the next hit test picks up.
  Canvas& under = MakeCanvas(-3, "under");
  MakeImage("underImage", under.GetGameObject(), {0.5f, 0.5f}, {300, 300});
  EXPECT_EQ(HitName(centre), "button");
  under.SortingOrder = 3;
  EXPECT_EQ(HitName(centre), "underImage");
}

TEST_F(UiHitTest, ScaledAndTurnedElementsAreHitWhereTheyAreDrawn) {
  button->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  // At 1.5 times the size the button reaches 150 pixels from its centre, so 140 hits only if the
  // scale is applied.
  EXPECT_EQ(HitName(centre + glm::vec2(140, 0)), "button");
  button->GetTransform().SetLocalScale({1, 1, 1});
  button->GetComponent<UiRect>()->SizeDelta = {400, 100};
  EXPECT_EQ(HitName(centre + glm::vec2(150, 0)), "button");
  // The 400 x 100 button now stands upright, reaching 50 pixels sideways and 200 up and down. The
  // point 150 to the right, hit before the turn, now misses, and the point 150 above hits.
  button->GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(HitName(centre + glm::vec2(150, 0)), "backdrop");
  EXPECT_EQ(HitName(centre + glm::vec2(0, 150)), "button");
}

TEST_F(UiHitTest, TapsAreTestedAgainstTheScreenLastDrawn) {
  std::vector<engine::UiDrawItem> items;
  engine::BuildUiDrawList({540, 960}, metrics, items);
  EXPECT_EQ(HitName({270 + 60, 480}), "backdrop");  // the button is 100 px wide there
  EXPECT_EQ(HitName({270 + 40, 480}), "button");
}

TEST_F(UiHitTest, InteractableFollowsEveryGroupAbove) {
  GameObject& label = button->GetTransform().GetChild(0).GetGameObject();
  EXPECT_TRUE(engine::UiInteractable(label));
  // The group sits on the button, and the label below it becomes non-interactable through its
  // parent. This flag is separate from BlocksRaycasts, so the button still takes the hit.
  button->AddComponent<UiGroup>().Interactable = false;
  EXPECT_FALSE(engine::UiInteractable(label));
  EXPECT_EQ(HitName(centre), "button");  // still hit: reacting is the button's decision
}

// [SECTION] text

class TextLayoutTest : public ::testing::Test {
 protected:
  // 10 px: every glyph advances 5, ascent 8, descent 2, lines 12 apart.
  engine::TextLayout Lay(std::string_view text, engine::TextStyle style, Rect box = {0, 0, 100, 50}) {
    engine::TextLayout layout;
    engine::LayoutText(text, style, box, metrics, layout);
    return layout;
  }
  static engine::TextStyle Style(float px = 10) {
    engine::TextStyle style;
    style.PixelSize = px;
    return style;
  }
  engine::FixedFontMetrics metrics;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheFirstPen) {
  using H = engine::HorizontalAlign;
  using V = engine::VerticalAlign;
  struct Case {
    H Horizontal;
    V Vertical;
    glm::vec2 FirstPen;
  };
  // Four glyphs are 20 wide, leaving 80 spare in the box: centring starts at 40, right alignment
  // at 80. Pens sit on the baseline. From the top that is 50 - 8 = 42, from the bottom it is the
  // descent, 2, and in the middle the 10-high block starts at 20, giving 22.
  const Case cases[] = {
      {H::Left, V::Top, {0, 42}},     {H::Center, V::Top, {40, 42}},     {H::Right, V::Top, {80, 42}},
      {H::Left, V::Middle, {0, 22}},  {H::Center, V::Middle, {40, 22}},  {H::Right, V::Middle, {80, 22}},
      {H::Left, V::Bottom, {0, 2}},   {H::Center, V::Bottom, {40, 2}},   {H::Right, V::Bottom, {80, 2}},
  };
  for (const Case& c : cases) {
    engine::TextStyle style = Style();
    style.Horizontal = c.Horizontal;
    style.Vertical = c.Vertical;
    const auto layout = Lay("abcd", style, {0, 0, 100, 50});
    ASSERT_EQ(layout.Glyphs.size(), 4u);
    EXPECT_EQ(layout.Glyphs[0].Pen, c.FirstPen) << static_cast<int>(c.Horizontal) << "," << static_cast<int>(c.Vertical);
    EXPECT_EQ(layout.Glyphs[3].Pen.x, c.FirstPen.x + 15);
  }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesAndInsideOverlongWords) {
  engine::TextStyle style = Style();
  style.Wrap = true;
  style.Horizontal = engine::HorizontalAlign::Left;
  style.Vertical = engine::VerticalAlign::Top;
  // A 40-pixel line holds eight glyphs. "aaa bbb" needs 35 and adding " ccc" would need 55, so the
  // last word wraps. Spaces produce no glyphs, hence nine, with the first 'c' at index 6. The
  // block is 35 wide because the space at the break is not counted, and 10 + 12 = 22 high.
  auto layout = Lay("aaa bbb ccc", style, {0, 0, 40, 100});
  EXPECT_EQ(layout.LineCount, 2);
  ASSERT_EQ(layout.Glyphs.size(), 9u);
  EXPECT_EQ(layout.Glyphs[6].Codepoint, U'c');
  EXPECT_EQ(layout.Glyphs[6].Pen, glm::vec2(0, 92 - 12));
  EXPECT_EQ(layout.BlockSize, glm::vec2(35, 22));

  layout = Lay("abcdefghij", style, {0, 0, 20, 100});
  EXPECT_EQ(layout.LineCount, 3);
  EXPECT_EQ(layout.Glyphs[4].Pen, glm::vec2(0, 80));  // 'e' starts the second line

  style.Wrap = false;
  // Line breaks in the text count even without wrapping, and the one at the end opens an empty
  // third line.
  layout = Lay("ab\ncd\n", style, {0, 0, 20, 100});
  EXPECT_EQ(layout.LineCount, 3);
  EXPECT_EQ(layout.Glyphs.size(), 4u);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToFitButNotBelowTheMinimum) {
  engine::TextStyle style = Style(20);
  style.AutoSize = true;
  style.MinPixelSize = 4;
  auto layout = Lay("abcdefghij", style, {0, 0, 50, 100});  // 100 px wide at 20 px
  EXPECT_NEAR(layout.PixelSize, 10, 0.1f);
  EXPECT_LE(layout.BlockSize.x, 50.01f);
  layout = Lay("abc", style, {0, 0, 50, 100});
  EXPECT_EQ(layout.PixelSize, 20);  // never grows past the asked size
  // At 15 pixels the text is 75 wide and overflows the 50-pixel box. The minimum wins over
  // fitting.
  style.MinPixelSize = 15;
  layout = Lay("abcdefghij", style, {0, 0, 50, 100});
  EXPECT_EQ(layout.PixelSize, 15);
  // With wrapping it breaks lines first, so it shrinks less: two lines of 2.2 em fit 30 px
  // where one line of 5.5 em needs 50 px.
  style.MinPixelSize = 4;
  style.Wrap = true;
  layout = Lay("abcde abcde", style, {0, 0, 50, 30});
  EXPECT_EQ(layout.LineCount, 2);
  // Height is the limit here: 30 / 2.2 is about 13.6 pixels, at which a five-letter word is about
  // 34 wide and fits easily.
  EXPECT_NEAR(layout.PixelSize, 30.0f / 2.2f, 0.1f);
}

TEST_F(TextLayoutTest, Utf8DecodesToCodepointsAndBadBytesToReplacements) {
  struct Case {
    std::string Text;
    std::u32string Expected;
  };
  // The first row covers sequences of one to four bytes. A cut-off sequence gives one replacement
  // per stray byte and keeps the letter after it, while the overlong pair gives a single one.
  // Literals such as "\xFF" "b" are split because a hex escape would otherwise swallow the
  // following letter as another digit.
  const Case cases[] = {
      {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"A\u00E9\u20AC\U0001F600"},
      {"\xFF" "b", U"\uFFFDb"},
      {"\xE2\x82" "c", U"\uFFFD\uFFFD" "c"},
      {"\xC0\xAF", U"\uFFFD"},  // overlong '/'
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // The loop has no step of its own: NextCodepoint moves i forward. It has to consume at least
    // one byte even on bad input, or this would never end.
    for (size_t i = 0; i < c.Text.size();) decoded.push_back(engine::NextCodepoint(c.Text, i));
    EXPECT_EQ(decoded, c.Expected) << c.Text;
  }
  std::string encoded;
  for (char32_t cp : std::u32string(U"A\u00E9\u20AC\U0001F600")) engine::AppendUtf8(encoded, cp);
  EXPECT_EQ(encoded, cases[0].Text);
}

TEST_F(UiTest, TextLabelsFollowTheirStringAndScaleWithTheCanvas) {
  Canvas& canvas = MakeCanvas();
  GameObject& go = engine::NewObject("score", &canvas.GetTransform());
  go.AddComponent<UiRect>(glm::vec2{0.5f, 0.5f}, glm::vec2{400, 100});
  auto& text = go.AddComponent<UiText>("12", 40.0f);
  auto textLayout = [&](glm::vec2 screen) {
    std::vector<engine::UiDrawItem> items;
    engine::BuildUiDrawList(screen, metrics, items);
    // The layout is returned by value, so the full-size result can still be compared after the
    // half-size build. With nothing drawn, an empty layout stands in.
    return items.empty() ? engine::TextLayout{} : *std::get<engine::UiTextDraw>(items[0]).Layout;
  };
  EXPECT_EQ(textLayout({1080, 1920}).Glyphs.size(), 2u);
  text.Text = "1234";
  const auto full = textLayout({1080, 1920});
  EXPECT_EQ(full.Glyphs.size(), 4u);
  EXPECT_EQ(full.PixelSize, 40);
  const auto half = textLayout({540, 960});
  EXPECT_EQ(half.PixelSize, 20);
  EXPECT_EQ(half.BlockSize, full.BlockSize * 0.5f);
  text.Text.clear();
  EXPECT_EQ(DrawOrder(), std::vector<std::string>{});
}

TEST_F(UiTest, WorldTextsListThemselvesWhileEnabled) {
  auto contains = [](const engine::WorldText* label) {
    const auto& all = engine::WorldText::AllEnabled();
    return std::find(all.begin(), all.end(), label) != all.end();
  };
  GameObject& cube = engine::NewObject("cube");
  auto& label = cube.AddComponent<engine::WorldText>("8");
  GameObject& other = engine::NewObject("other");
  auto& otherLabel = other.AddComponent<engine::WorldText>("16");
  EXPECT_TRUE(contains(&label));
  cube.SetActive(false);
  EXPECT_FALSE(contains(&label));
  EXPECT_TRUE(contains(&otherLabel));
  cube.SetActive(true);
  EXPECT_TRUE(contains(&label));
  engine::Destroy(cube);
  // The count is read only after a frame has run, so that the destruction has taken full effect.
  // Just the second label is left.
  runtime.RunFrames(1);
  EXPECT_EQ(engine::WorldText::AllEnabled().size(), 1u);

  // Centred on the object: pens straddle the origin.
  const auto& layout = otherLabel.Layout(metrics);
  ASSERT_EQ(layout.Glyphs.size(), 2u);
  // Two glyphs of half an em each are one em wide, so centring puts the first pen half the layout
  // size to the left.
  EXPECT_FLOAT_EQ(layout.Glyphs[0].Pen.x, -engine::WorldText::kLayoutPixelSize * 0.5f);
}

// [SECTION] tweens

TEST_F(UiTest, UiTweensFadeColoursAndGroupsAndEndWithTheirTarget) {
  Canvas& canvas = MakeCanvas();
  GameObject& go = MakeImage("icon", canvas.GetGameObject(), {0.5f, 0.5f}, {100, 100}, {0, 0}, Color(0.2f, 0.4f, 0.6f));
  auto& image = *go.GetComponent<UiImage>();
  auto& rect = *go.GetComponent<UiRect>();
  auto& group = go.AddComponent<UiGroup>();
  auto& label = go.AddComponent<engine::WorldText>("3");
  // Linear easing makes the halfway values plain midpoints, such as 0.75 for a group going from 1
  // to 0.5. The tolerances leave room for the frames not ending exactly on the half second.
  engine::UiTweens::Fade(image, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
  engine::UiTweens::Fade(group, 0.5f, 1.0f).SetEase(engine::Ease::Linear);
  engine::UiTweens::Fade(label, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
  runtime.RunFor(0.5);
  EXPECT_NEAR(image.Color.a, 0.5f, 0.03f);
  EXPECT_EQ(image.Color.WithAlpha(1.0f), Color(0.2f, 0.4f, 0.6f));  // only the alpha moves
  EXPECT_NEAR(group.Alpha, 0.75f, 0.03f);
  EXPECT_NEAR(label.Color.a, 0.5f, 0.03f);
  // This brings the total to 1.1 s, past the end of the 1 s fades. A finished tween lands exactly
  // on its target, so the comparisons need no tolerance.
  runtime.RunFor(0.6);
  EXPECT_EQ(image.Color.a, 0.0f);
  EXPECT_EQ(group.Alpha, 0.5f);

  image.FillAmount = 1.0f;
  engine::UiTweens::Fill(image, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
  const auto move = engine::UiTweens::AnchorMove(rect, {100, -40}, 1.0f).SetEase(engine::Ease::Linear);
  engine::UiTweens::ColorTo(image, Color::Red, 1.0f).SetEase(engine::Ease::Linear);
  runtime.RunFor(0.5);
  EXPECT_NEAR(image.FillAmount, 0.5f, 0.03f);
  EXPECT_NEAR(rect.AnchoredPosition.x, 50.0f, 2.0f);
  EXPECT_NEAR(rect.AnchoredPosition.y, -20.0f, 1.0f);
  EXPECT_NEAR(image.Color.g, 0.2f, 0.02f);
  // The image's earlier fade has already finished and is not counted.
  EXPECT_EQ(engine::Tweens::Kill(image), 2);  // fill and colour; the move targets the rect
  // The move still has about half a second to go, and two frames are far too short to finish it,
  // so it can become inactive only because its target was destroyed.
  engine::Destroy(go);
  runtime.RunFrames(2);
  EXPECT_FALSE(move.IsActive());
}

}  // namespace
