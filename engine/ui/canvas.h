#pragma once
// Canvas: the root of a UI tree drawn over the 3D scene. Layout is authored at a reference
// resolution (portrait phone by default) and scaled to the real screen: the scale blends
// between matching the width and matching the height, on a log scale so that a screen twice
// as wide and half as tall keeps the scale at 1 with an even blend. Canvases draw in
// SortingOrder; among equal orders the one created first draws underneath.
//
// A canvas below another canvas is just part of that tree; only topmost canvases are roots.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/component_registry.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas final : public Component {
 public:
  glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
  // 0 matches the width, 1 the height, in between blends.
  float MatchWidthOrHeight = 0.5f;
  int SortingOrder = 0;

  Canvas() = default;
  explicit Canvas(int sortingOrder) : SortingOrder(sortingOrder) {}

  // The screen this canvas covers, in pixels. The renderer sets it to its target every
  // frame; before the first frame (and headless) it is the reference resolution.
  glm::vec2 ScreenSize() const { return screenSize_.x > 0 ? screenSize_ : ReferenceResolution; }
  void SetScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }

  // Pixels per reference unit on the current screen.
  float ScaleFactor() const { return ScaleFactorFor(ScreenSize(), ReferenceResolution, MatchWidthOrHeight); }
  static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

  // The screen in reference units (one side equals the reference, the other follows the aspect).
  glm::vec2 CanvasSize() const { return ScreenSize() / ScaleFactor(); }
  // Screen pixels <-> reference units, both from the bottom-left corner.
  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / ScaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }

  UiFrame Frame() const { return RootFrame(ScreenSize()); }

  // This canvas is a root (no canvas above it).
  bool IsRoot() const;

  // Enabled root canvases of active objects, in the order they draw (bottom first).
  static std::vector<Canvas*> RootsInDrawOrder();
  // The enabled root canvas that draws next after `after` (the first one for nullptr), or
  // nullptr after the last: the same order, walked without building a list.
  static Canvas* NextRootInDrawOrder(const Canvas* after);
  // Every enabled canvas of an active object, in no particular order.
  static const std::vector<Canvas*>& AllEnabled();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ComponentRegistry<Canvas>;
  glm::vec2 screenSize_{0.0f, 0.0f};
  uint64_t creationOrder_ = 0;
  RegistryEntry<Canvas> registryEntry_;
};

}  // namespace engine
