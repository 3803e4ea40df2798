/*
 * Turns the camera file into a CameraContent through small readers, one for each kind of section,
 * which check ranges as they read. Load requires an object at the root, reads the four sections
 * and only then refuses leftover fields. Tables keep the file's order, because the position of an
 * entry stands for a board width.
 */
#include "game/camera/cameras_file.h"

#include "game/content/content_file.h"

namespace game {
namespace {

// Widths 4 to 7, the boards the generator makes; authored boards are no wider.
constexpr size_t kTableEntries = 4;

glm::vec3 ReadVector(const ContentValue& value) {
  const std::vector<ContentValue> xyz = value.Items(3);
  // Checked before the three components are indexed. In a camera table x must be present and in
  // range too, although placement ignores it.
  if (xyz.size() != 3) value.Fail("a position is [x, y, z]");
  return {xyz[0].AsFloat(-1000.0f, 1000.0f), xyz[1].AsFloat(-1000.0f, 1000.0f), xyz[2].AsFloat(-1000.0f, 1000.0f)};
}

std::vector<glm::vec3> ReadTable(const ContentValue& value) {
  std::vector<glm::vec3> table;
  for (const ContentValue& entry : value.Items(kTableEntries)) {
    const glm::vec3 position = ReadVector(entry);
    // Board space differs from the world only in x and z, so this y is also the world height.
    if (position.y <= 0.0f) entry.Fail("the camera must stand above the board (y above 0)");
    table.push_back(position);
  }
  return table;
}

CameraTables ReadCamera(const ContentValue& value) {
  CameraTables camera;
  camera.Pitch = value.Field("pitch").AsFloat(10.0f, 90.0f);
  camera.FieldOfView = value.Field("fieldOfView").AsFloat(10.0f, 120.0f);
  camera.RatiosNormal = ReadTable(value.Field("RatiosNormal"));
  camera.RatiosTablet = ReadTable(value.Field("RatiosTablet"));
  camera.RatiosTall = ReadTable(value.Field("RatiosTall"));
  // RatiosNormal sets the length for the other two, so that a width found for one screen class is
  // found for all. With four normal entries but three tablet ones, a board 7 wide would ask for
  // entry 3 and miss on tablets alone.
  if (camera.RatiosTablet.size() != camera.RatiosNormal.size())
    value.Field("RatiosTablet").Fail("needs as many entries as RatiosNormal: one per board width");
  if (camera.RatiosTall.size() != camera.RatiosNormal.size())
    value.Field("RatiosTall").Fail("needs as many entries as RatiosNormal: one per board width");
  return camera;
}

AspectRatioScales ReadScales(const ContentValue& value) {
  // Filled by position: the order must match the members of AspectRatioScales.
  return {value.Field("RATIO_NORMAL").AsFloat(0.1f, 10.0f), value.Field("RATIO_TABLETS").AsFloat(0.1f, 10.0f),
          value.Field("RATIO_TALL").AsFloat(0.1f, 10.0f)};
}

BoardViewContent ReadBoardView(const ContentValue& value) {
  BoardViewContent view;
  view.Offset = ReadVector(value.Field("Offset"));
  view.SmoothTime = value.Field("SmoothTime").AsFloat(0.01f, 10.0f);
  view.MinZoom = value.Field("MinZoom").AsFloat(1.0f, 120.0f);
  view.MaxZoom = value.Field("MaxZoom").AsFloat(1.0f, 120.0f);
  // Kept at 1 or more because MultipleTargetCamera divides the board's diagonal by it.
  view.ZoomLimit = value.Field("ZoomLimit").AsFloat(1.0f, 1000.0f);
  return view;
}

}  // namespace

const std::vector<glm::vec3>& CameraTables::For(ScreenClass screenClass) const {
  switch (screenClass) {
    case ScreenClass::Normal: return RatiosNormal;
    case ScreenClass::Tablet: return RatiosTablet;
    case ScreenClass::Tall: return RatiosTall;
  }
  // Reached only by a value outside the cases above; the tall table is also the last choice in
  // CameraOffset::Move.
  return RatiosTall;
}

CameraContent CamerasFile::Load(const std::string& relativePath) {
  const ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  root.ExpectObject();
  CameraContent content;
  content.Game = ReadCamera(root.Field("game"));
  content.Menu = ReadCamera(root.Field("menu"));
  content.Scales = ReadScales(root.Field("scales"));
  content.BoardView = ReadBoardView(root.Field("boardView"));
  // Has to follow the reads above, since a field not yet asked for would count as unread. This is
  // what catches a misspelt key.
  file.RejectUnreadFields();
  return content;
}

}  // namespace game
