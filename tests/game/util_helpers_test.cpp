// Platform and screen classes, layout by percentage, list operations and the curved move.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/util/extension_methods_list.h"
#include "game/util/korvex_platform_utils.h"
#include "game/util/screen.h"
#include "game/util/screen_utils.h"
#include "game/util/transform_curve.h"
#include "game/util/transform_utils.h"
#include "support/runtime_fixture.h"

namespace {

using game::AspectRatio;
using game::ExtensionMethodsList;
using game::KorvexPlatformUtils;
using game::TransformUtils;

// Layout goes through float products and differences; a few ulps are no layout error.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  // Each axis is compared by itself, so a failure names the one that is off.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  // Wider than for positions, because these sizes run to hundreds of pixels, where neighbouring
  // floats already lie about 0.00003 apart.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "axis " << i;
}

// [SECTION] platform and screen

TEST(KorvexPlatformUtilsTest, AspectRatioClasses) {
  struct Case {
    int Width, Height;
    AspectRatio Expected;
  };
  // Only the ratio counts, so 1080 x 1920 and 540 x 960 share a class. RATIO_2_2 is also the
  // answer for sizes that match no class: a square, a zero width, or 1000 x 1810, whose 0.552 is
  // near 9:16 = 0.5625 but not near enough.
  const Case cases[] = {
      {1080, 1920, AspectRatio::RATIO_9_16},      {1080, 2340, AspectRatio::RATIO_19x5_9},
      {1440, 3200, AspectRatio::RATIO_20_9},      {1536, 2048, AspectRatio::RATIO_3_4},
      {1200, 1920, AspectRatio::RATIO_5_8},       {1080, 2400, AspectRatio::RATIO_20_9},
      {720, 1520, AspectRatio::RATIO_2_2},        {600, 1000, AspectRatio::RATIO_3_5},
      {640, 960, AspectRatio::RATIO_2_3},         {1668, 2388, AspectRatio::RATIO_IPADPRO11},
      {540, 960, AspectRatio::RATIO_9_16},        {1000, 1810, AspectRatio::RATIO_2_2},
      {1000, 1000, AspectRatio::RATIO_2_2},       {0, 960, AspectRatio::RATIO_2_2},
  };
  for (const Case& c : cases) {
    game::Screen::SetSize(c.Width, c.Height);
    EXPECT_EQ(KorvexPlatformUtils::GetAspectRatio(), c.Expected) << c.Width << " x " << c.Height;
  }
  // The screen size is shared by the whole program, so the default is put back for later tests.
  // The loop uses EXPECT, which does not leave the test early, so this line is reached after a
  // mismatch too.
  game::Screen::SetSize(game::Screen::kDefaultWidth, game::Screen::kDefaultHeight);
}

class KorvexPlatformQueriesTest : public test::RuntimeTest {};

TEST_F(KorvexPlatformQueriesTest, QueriesFollowThePlatformIdentity) {
  struct Case {
    engine::PlatformKind Kind;
    bool Android, Apple, Desktop;
  };
  const Case cases[] = {
      {engine::PlatformKind::Desktop, false, false, true},
      {engine::PlatformKind::Android, true, false, false},
      {engine::PlatformKind::Apple, false, true, false},
      {engine::PlatformKind::Other, false, false, false},
  };
  for (const Case& c : cases) {
    // The queries read the platform from the input, so setting it there is enough to switch all of
    // them.
    runtime.GetInput().SetPlatform(c.Kind);
    // Adds the platform's number to each failure message below, which would otherwise not say
    // which case it was.
    SCOPED_TRACE(static_cast<int>(c.Kind));
    EXPECT_EQ(KorvexPlatformUtils::isAndroid(), c.Android);
    EXPECT_EQ(KorvexPlatformUtils::isApple(), c.Apple);
    EXPECT_EQ(KorvexPlatformUtils::isDesktopPlatform(), c.Desktop);
    // A desktop is exactly one of the two desktop kinds (a Linux desktop plays as Windows).
    EXPECT_EQ(KorvexPlatformUtils::isWindows() + KorvexPlatformUtils::isMac(), c.Desktop ? 1 : 0);
    EXPECT_FALSE(KorvexPlatformUtils::IsEditorPlatform());
  }
}

class TransformUtilsViewTest : public test::RuntimeTest {
 protected:
  // The camera is set up before ScreenUtils is added, because ScreenUtils takes its sizes from the
  // main camera. An orthographic size of 8 is half the height, so the view is 16 units high.
  TransformUtilsViewTest() {
    engine::Camera& camera = engine::NewObject("Main Camera").AddComponent<engine::Camera>();
    camera.Projection = engine::CameraProjection::Orthographic;
    camera.OrthographicSize = 8.0f;
    camera.SetPixelSize(1080, 1920);
    engine::NewObject("ScreenUtils").AddComponent<game::ScreenUtils>();
  }
  static constexpr float kW = 16.0f * 1080.0f / 1920.0f;  // 9 world units
  static constexpr float kH = 16.0f;
};

// No frame is run here, so the values must be ready as soon as the component has been added.
TEST_F(TransformUtilsViewTest, ScreenUtilsReadsTheMainCamera) {
  EXPECT_EQ(game::ScreenUtils::MainCamera.Get(), engine::Camera::Main());
  EXPECT_FLOAT_EQ(game::ScreenUtils::ScreenWidth(), kW);
  EXPECT_FLOAT_EQ(game::ScreenUtils::ScreenHeight(), kH);
  EXPECT_FLOAT_EQ(game::ScreenUtils::ASPECT_RATIO, 0.5625f);
}

// Positions run from the lower left corner at 0% to the upper right at 100%, with the world origin
// at 50%. Sizes are a plain share of the view.
TEST_F(TransformUtilsViewTest, PercentagesOfTheView) {
  EXPECT_EQ(TransformUtils::PercentToXY(50, 50), glm::vec2(0, 0));
  EXPECT_EQ(TransformUtils::PercentToXY(0, 0), glm::vec2(-kW / 2, -kH / 2));
  EXPECT_EQ(TransformUtils::PercentToXY(100, 100), glm::vec2(kW / 2, kH / 2));
  // A quarter of 16 units up from the lower edge: -8 + 4 = -4.
  EXPECT_FLOAT_EQ(TransformUtils::PercentToY(25), -4.0f);
  EXPECT_FLOAT_EQ(TransformUtils::WidthToPercent(kW / 4), 25.0f);
  // A size and not a position: 4 of 16 units is 25%.
  EXPECT_FLOAT_EQ(TransformUtils::HeightToPercent(4), 25.0f);
  // Converting to a coordinate and back must give the same percentage, at both edges and in
  // between.
  for (float p : {0.0f, 12.5f, 50.0f, 80.0f, 100.0f}) {
    EXPECT_NEAR(TransformUtils::XToPercent(TransformUtils::PercentToX(p)), p, 1e-4);
    EXPECT_NEAR(TransformUtils::YToPercent(TransformUtils::PercentToY(p)), p, 1e-4);
  }
  // In a width of 20, x = 5 lies 15 units from the left edge, and 15 / 20 is 75%.
  EXPECT_FLOAT_EQ(TransformUtils::XToPercent(5, 20), 75.0f);  // another screen's width
  EXPECT_EQ(TransformUtils::PercentToScale(50, 25), glm::vec2(kW / 2, kH / 4));
}

TEST_F(TransformUtilsViewTest, PlacesObjectsByPercentageKeepingTheirOtherCoordinates) {
  engine::GameObject& parent = engine::NewObject("parent");
  // The parent is off the origin, so a mix-up of local and world coordinates would shift each
  // result by 1.
  parent.GetTransform().SetPosition({1, 1, 1});
  engine::GameObject& dialog = engine::NewObject("dialog", &parent.GetTransform());
  dialog.GetTransform().SetPosition({3, 2, 7});
  engine::Component& c = dialog.GetTransform();

  // 75% of 9 units is 6.75, and less the half width of 4.5 that is 2.25, or kW / 4. The y and z
  // values must stay as they were.
  TransformUtils::SetPercentX(c, 75);
  ExpectNear(dialog.GetTransform().Position(), {kW / 4, 2, 7});
  TransformUtils::SetPercentY(c, 25);
  ExpectNear(dialog.GetTransform().Position(), {kW / 4, -4, 7});
  // 50% across is x = 0 and 100% up is y = 8, the upper edge.
  TransformUtils::SetPercentXY(c, 50, 100);
  ExpectNear(dialog.GetTransform().Position(), {0, 8, 7});
  EXPECT_NEAR(TransformUtils::YInPercent(c), 100.0f, 1e-3);
  EXPECT_NEAR(TransformUtils::XInPercent(c), 50.0f, 1e-3);
}

TEST_F(TransformUtilsViewTest, SpriteSizesByPercentage) {
  engine::GameObject& holder = engine::NewObject("holder");
  // The holder doubles what is drawn, which separates the sprite's own size from its size on
  // screen.
  holder.GetTransform().SetLocalScale({2, 2, 2});
  engine::GameObject& sprite = engine::NewObject("sprite", &holder.GetTransform());
  auto& renderer = sprite.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::Make(engine::Color::White));
  sprite.GetTransform().SetLocalScale({1, 1, 3});

  TransformUtils::SetPercentSize(renderer, 50, 25);
  // GetWidth leaves the holder's scale out, so it returns the 50% that was asked for, while
  // WidthInPercent below includes it and gives 100%.
  EXPECT_FLOAT_EQ(TransformUtils::GetWidth(renderer), kW / 2);
  EXPECT_FLOAT_EQ(TransformUtils::GetHeight(renderer), kH / 4);
  // Sizing changes only the width and the height, so the depth scale stays.
  EXPECT_FLOAT_EQ(sprite.GetTransform().LocalScale().z, 3.0f);
  // The drawn size includes the parent's scale.
  EXPECT_FLOAT_EQ(TransformUtils::WidthInPercent(renderer), 100.0f);
  EXPECT_FLOAT_EQ(TransformUtils::HeightInPercent(renderer), 50.0f);

  auto& empty = engine::NewObject("empty").AddComponent<engine::MeshRenderer>();
  empty.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  TransformUtils::SetPercentWidth(empty, 80);  // no mesh: nothing to size by, so unchanged
  EXPECT_FLOAT_EQ(TransformUtils::GetWidth(empty), 0.5f);
}

class TransformUtilsRectTest : public test::RuntimeTest {
 protected:
  // Members are built in the order they are declared, and each of these three needs the one before
  // it, so the order must stay.
  engine::Canvas& canvas = engine::NewObject("Canvas").AddComponent<engine::Canvas>();
  engine::GameObject& panel = engine::NewObject("panel", &canvas.GetTransform());
  engine::UiRect& rect = panel.AddComponent<engine::UiRect>();
};

TEST_F(TransformUtilsRectTest, SizesInScreenPixelsWhateverTheCanvasScale) {
  canvas.SetScreenSize({540, 960});  // half the reference resolution: one unit is half a pixel
  // Percentages are taken of the real screen: half of 540 pixels is 270, and a tenth of 960 is 96.
  EXPECT_FLOAT_EQ(TransformUtils::PercentToWidth(rect, 50), 270.0f);
  EXPECT_FLOAT_EQ(TransformUtils::PercentToHeight(rect, 10), 96.0f);

  // 50% of 540 is 270 and 25% of 960 is 240 pixels. At half scale that takes 540 and 480 reference
  // units in SizeDelta.
  TransformUtils::SetPercentSize(rect, 50, 25);
  ExpectNear(rect.Frame().Area.Size(), {270, 240});
  ExpectNear(rect.SizeDelta, {540, 480});  // in reference units
  TransformUtils::SetWidth(rect, 100);
  ExpectNear(rect.Frame().Area.Size(), {100, 240});  // the height is kept
  // Half of 960 pixels is 480, and the width of 100 set above must survive.
  TransformUtils::SetPercentHeight(rect, 50);
  ExpectNear(rect.Frame().Area.Size(), {100, 480});
}

TEST_F(TransformUtilsRectTest, StretchedRectanglesLandOnTheSizeToo) {
  // A stretched rectangle takes part of its size from its parent, so the resulting frame is
  // checked here and not SizeDelta.
  rect.Stretch(20);
  TransformUtils::SetSize(rect, {300, 400});
  ExpectNear(rect.Frame().Area.Size(), {300, 400});
}

TEST_F(TransformUtilsRectTest, ContainsComponentComparesSceneObjects) {
  engine::GameObject& other = engine::NewObject("other");
  engine::Component& otherPart = other.AddComponent<engine::Component>();
  // The null entry comes first, so the search has to step over it to reach the match.
  const std::vector<engine::UiRect*> rects{nullptr, &rect};
  // The list holds the panel's UiRect and the question is about its Transform. They match because
  // both sit on the same object.
  EXPECT_TRUE(TransformUtils::ContainsComponent(rects, panel.GetTransform()));
  EXPECT_FALSE(TransformUtils::ContainsComponent(rects, otherPart));
  const std::vector<engine::Ref<engine::Component>> refs{&otherPart};
  EXPECT_TRUE(TransformUtils::ContainsComponent(refs, other.GetTransform()));
  // The reference stays in the list after its object is gone. The frame below lets the destruction
  // take effect, and the dead entry must then match nothing.
  engine::Destroy(other);
  runtime.RunFrames(1);
  EXPECT_FALSE(TransformUtils::ContainsComponent(refs, rect));
}

// [SECTION] list operations

class ExtensionMethodsListTest : public test::RuntimeTest {
 protected:
  using List = std::vector<std::string>;
};

// A positive offset moves values towards the end and wraps the last ones to the front, so 1 turns
// a b c into c a b. On three values, -1 gives the same as 2.
TEST_F(ExtensionMethodsListTest, ShiftRotates) {
  struct Case {
    int Offset;
    List Expected;
  };
  const Case cases[] = {
      {1, {"c", "a", "b"}}, {2, {"b", "c", "a"}}, {-1, {"b", "c", "a"}}, {-2, {"c", "a", "b"}}, {0, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    List list{"a", "b", "c"};
    ExtensionMethodsList::Shift(list, c.Offset);
    EXPECT_EQ(list, c.Expected) << c.Offset;
  }
  // The accepted offsets must log nothing, so the count further down comes from the refused ones
  // alone.
  EXPECT_TRUE(log.Lines().empty());
  // An offset as long as the list or longer is refused in both directions, not wrapped around. The
  // last value is the smallest int, written as a difference because its digits alone do not fit an
  // int. Its positive counterpart does not fit either.
  for (int offset : {3, -3, 4, -2147483647 - 1}) {
    List list{"a", "b", "c"};
    ExtensionMethodsList::Shift(list, offset);
    EXPECT_EQ(list, (List{"a", "b", "c"})) << offset;
  }
  // One line for each of the four refused offsets.
  EXPECT_EQ(log.Count("Can't shift, the list does not have enough elements"), 4u);
}

TEST_F(ExtensionMethodsListTest, SwapChecksItsIndexes) {
  List list{"a", "b", "c"};
  ExtensionMethodsList::Swap(list, 0, 2);
  EXPECT_EQ(list, (List{"c", "b", "a"}));
  // Each of the three calls breaks one rule: second index too large, first index equal to the
  // size, and a negative index. None may change the list.
  ExtensionMethodsList::Swap(list, 1, 5);
  ExtensionMethodsList::Swap(list, 3, 0);
  ExtensionMethodsList::Swap(list, -1, 0);
  EXPECT_EQ(list, (List{"c", "b", "a"}));
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].Text, "Can't swap indexes, the list is out of range : 5 > 3");
  // The last valid index is 2, so an index equal to the size of 3 is refused, although the text
  // reads 3 > 3.
  EXPECT_EQ(log.Lines()[1].Text, "Can't swap indexes, the list is out of range : 3 > 3");
  EXPECT_EQ(log.Lines()[2].Text, "Can't swap indexes, negative index : -1");
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
}

TEST_F(ExtensionMethodsListTest, SwapRangeExchangesTwoRanges) {
  struct Case {
    int BaseFirst, BaseSecond, DestFirst, DestSecond;
    List Expected;
  };
  // Both ends of a range belong to it. In the second case, 0 to 0 is just a and 3 to 5 is d e f,
  // so they trade places around b c and give d e f b c a.
  const Case cases[] = {
      {0, 1, 3, 4, {"d", "e", "c", "a", "b", "f"}},  // same length
      {0, 0, 3, 5, {"d", "e", "f", "b", "c", "a"}},  // different lengths: the middle moves over
      {4, 5, 0, 0, {"e", "f", "b", "c", "d", "a"}},  // the base range may come second
      {2, 2, 3, 3, {"a", "b", "d", "c", "e", "f"}},  // neighbours
  };
  for (const Case& c : cases) {
    List list{"a", "b", "c", "d", "e", "f"};
    ExtensionMethodsList::SwapRange(list, c.BaseFirst, c.BaseSecond, c.DestFirst, c.DestSecond);
    // Prints the four indexes side by side, so a failure shows which case it was.
    EXPECT_EQ(list, c.Expected) << c.BaseFirst << c.BaseSecond << c.DestFirst << c.DestSecond;
  }
  EXPECT_TRUE(log.Lines().empty());

  struct Refused {
    int BaseFirst, BaseSecond, DestFirst, DestSecond;
    const char* Line;
  };
  // Each row breaks one rule and names the line it must log. Index 9 is past the size of 6, -2 is
  // negative, two rows have an end before its start, and 0 to 3 shares positions 2 and 3 with 2 to
  // 5. A range of one value is fine, as the accepted cases show.
  const Refused refused[] = {
      {0, 1, 4, 9, "Can't swap index range, the list is out of range : 9 > 6"},
      {-2, 1, 4, 5, "Can't swap index range, negative index : -2"},
      {1, 0, 4, 5, "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex"},
      {0, 1, 5, 4, "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex"},
      {0, 3, 2, 5, "Can't swap index range, the ranges overlap"},
  };
  for (const Refused& r : refused) {
    // Clears the line of the previous case, so exactly one line can be expected below.
    log.Clear();
    List list{"a", "b", "c", "d", "e", "f"};
    ExtensionMethodsList::SwapRange(list, r.BaseFirst, r.BaseSecond, r.DestFirst, r.DestSecond);
    EXPECT_EQ(list, (List{"a", "b", "c", "d", "e", "f"}));
    ASSERT_EQ(log.Lines().size(), 1u) << r.Line;
    EXPECT_EQ(log.Lines()[0].Text, r.Line);
  }
}

TEST_F(ExtensionMethodsListTest, ShuffleSwapsWithEveryPosition) {
  // Each of the three steps swaps with any of the three places: 27 equally likely paths
  // that land on the six orders 4, 5, 5, 5, 4 and 4 times (not uniform, unlike MathUtils').
  const std::vector<std::pair<std::vector<int>, int>> paths{
      {{0, 1, 2}, 4}, {{0, 2, 1}, 5}, {{1, 0, 2}, 5}, {{1, 2, 0}, 5}, {{2, 0, 1}, 4}, {{2, 1, 0}, 4}};
  std::map<std::vector<int>, int> seen;
  // 27000 runs are 1000 for each of the 27 paths, so an order with 4 paths should come up about
  // 4000 times and one with 5 about 5000.
  for (int i = 0; i < 27000; ++i) {
    std::vector<int> list{0, 1, 2};
    ExtensionMethodsList::Shuffle(list);
    ++seen[list];
  }
  // The tolerance of 250 is about four standard deviations, wide enough for chance. An even
  // shuffle would give about 4500 for each order, 500 away from these values, and would fail. An
  // order that never came up reads as 0.
  for (const auto& [order, count] : paths) EXPECT_NEAR(seen[order], count * 1000, 250) << order[0] << order[1] << order[2];
}

TEST_F(ExtensionMethodsListTest, RandomPicks) {
  // An empty list has nothing to pick from, so the default value of the element type comes back.
  EXPECT_EQ(ExtensionMethodsList::GetRandomValue(List{}), "");
  const List source{"a", "b", "c", "d"};
  // Five different values cannot come from four, so the result is empty and not a shorter list.
  EXPECT_FALSE(ExtensionMethodsList::GetDistinctRandomValues(source, 5).has_value());
  for (int i = 0; i < 50; ++i) {
    const auto drawn = ExtensionMethodsList::GetDistinctRandomValues(source, 3);
    ASSERT_TRUE(drawn.has_value());
    ASSERT_EQ(drawn->size(), 3u);
    List sorted = *drawn;
    // Sorting puts equal values next to each other, where adjacent_find sees them. The source has
    // no repeats, so a pair would mean one value was drawn twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "drawn twice";
    EXPECT_TRUE(ExtensionMethodsList::ContainsAll(source, *drawn));
  }
  // The largest request that can be met. Four values that contain the whole source are the source
  // in some order.
  const auto all = ExtensionMethodsList::GetDistinctRandomValues(source, 4);
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(ExtensionMethodsList::ContainsAll(*all, source));
}

TEST(ExtensionMethodsListContainsAll, EveryValueMustOccur) {
  using List = std::vector<int>;
  // The first list is searched for the values of the second, whatever their order.
  EXPECT_TRUE(ExtensionMethodsList::ContainsAll(List{1, 2, 3}, List{3, 1}));
  // With nothing to look for, the answer is true, even though the lists differ.
  EXPECT_TRUE(ExtensionMethodsList::ContainsAll(List{1, 2}, List{}));
  EXPECT_TRUE(ExtensionMethodsList::ContainsAll(List{1, 2}, List{1, 1})) << "repeats need not repeat";
  EXPECT_FALSE(ExtensionMethodsList::ContainsAll(List{1, 2}, List{1, 4}));
  EXPECT_FALSE(ExtensionMethodsList::ContainsAll(List{}, List{1}));
}

// [SECTION] curved move

class TransformCurveTest : public test::RuntimeTest {
 protected:
  // The routine runs on an object of its own, so destroying the coin does not take away the object
  // that runs the move.
  engine::Component& host = engine::NewObject("host").AddComponent<engine::Component>();
  engine::GameObject& coin = engine::NewObject("coin");
  const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

TEST_F(TransformCurveTest, FollowsTheBezierPathAndLandsOnTheTarget) {
  coin.GetTransform().SetPosition({0, 0, 0});
  const glm::vec3 control{0, 10, 0};
  const glm::vec3 target{10, 0, 4};
  const engine::RoutineHandle move =
      host.StartRoutine(game::TransformCurve::Curve(coin.GetTransform(), control, target, 1.0f, linear));
  runtime.RunFrames(30);  // half way in time: (1-t)^2 start + 2(1-t)t control + t^2 target at t = 0.5
  const glm::vec3 half = coin.GetTransform().Position();
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25. That gives x = 0.25 * 10 = 2.5, y = 0.5 * 10 =
  // 5 and z = 0.25 * 4 = 1.
  EXPECT_NEAR(half.x, 2.5f, 1e-3);
  EXPECT_NEAR(half.y, 5.0f, 1e-3);
  EXPECT_NEAR(half.z, 1.0f, 1e-3);
  // 60 steps of 1/60 s reach the end, give or take one for the float sum; one more frame
  // ends the routine.
  runtime.RunFrames(32);
  EXPECT_FALSE(move.IsRunning());
  // Compared exactly: the move must finish on the target itself, not merely near it.
  EXPECT_EQ(coin.GetTransform().Position(), target);
}

TEST_F(TransformCurveTest, TheCurveShapesTheProgress) {
  // A curve that stays at 0 until the very end keeps the object at its start.
  const engine::AnimationCurve late({{0, 0, 0, 0}, {0.9f, 0, 0, 0}, {1, 1, 0, 0}});
  coin.GetTransform().SetPosition({1, 1, 1});
  host.StartRoutine(game::TransformCurve::Curve(coin.GetTransform(), {5, 5, 5}, {9, 9, 9}, 1.0f, late));
  // 45 frames are 0.75 s, before the curve leaves 0 at 0.9, so progress is still 0 and the object
  // has not moved.
  runtime.RunFrames(45);
  EXPECT_EQ(coin.GetTransform().Position(), glm::vec3(1, 1, 1));
}

TEST_F(TransformCurveTest, ZeroDurationJumpsAndADestroyedObjectEndsTheMove) {
  host.StartRoutine(game::TransformCurve::Curve(coin.GetTransform(), {0, 5, 0}, {3, 0, 0}, 0.0f, linear));
  // No frame has run since the start, so a zero duration has to place the object within
  // StartRoutine itself.
  EXPECT_EQ(coin.GetTransform().Position(), glm::vec3(3, 0, 0));

  const engine::RoutineHandle move =
      host.StartRoutine(game::TransformCurve::Curve(coin.GetTransform(), {0, 5, 0}, {9, 0, 0}, 1.0f, linear));
  // Only 10 of about 60 frames, so the move is under way when its object goes. Even with the 3
  // frames after it the time is not up, so only the loss of the object can have ended the routine.
  runtime.RunFrames(10);
  engine::Destroy(coin);
  runtime.RunFrames(3);
  EXPECT_FALSE(move.IsRunning());
}

}  // namespace
