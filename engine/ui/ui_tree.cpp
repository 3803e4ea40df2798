/*
 * Visits UI elements from the root canvases down, carrying frame, unit scale and group state in a
 * UiNode that is copied for each child, so siblings cannot affect one another. The three
 * single-object queries go the other way, from the element up to its root canvas. Both directions
 * use ApplyGroup, which keeps one set of group rules for them.
 */
#include "engine/ui/ui_tree.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// A missing or disabled group leaves the node as it is. The flags can only turn from true to
// false, so a group cannot switch back on what an ancestor switched off; an Alpha of 0.5 below
// another 0.5 gives 0.25.
void ApplyGroup(const GameObject& object, UiNode& node) {
  const auto* group = object.GetComponent<UiGroup>();
  if (!group || !group->Enabled()) return;
  node.Alpha *= group->Alpha;
  node.BlocksRaycasts = node.BlocksRaycasts && group->BlocksRaycasts;
  node.Interactable = node.Interactable && group->Interactable;
}

void WalkChildren(const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
  const Transform& transform = parent.Object->GetTransform();
  for (size_t i = 0; i < transform.ChildCount(); ++i) {
    const Transform& childTransform = transform.GetChild(i);
    const GameObject& child = childTransform.GetGameObject();
    if (!child.ActiveInHierarchy()) continue;
    UiNode node = parent;
    node.Object = &child;
    // An object without a UiRect takes its parent's rectangle as it is.
    if (const auto* rect = child.GetComponent<UiRect>())
      node.Frame = ResolveChildFrame(parent.Frame, *rect, childTransform, parent.UnitScale);
    // Folded in before the visit and the descent, because a group applies to its own object as
    // well as to its children.
    ApplyGroup(child, node);
    visit(node);
    WalkChildren(node, visit);
  }
}

// Walks up from `object` to its root canvas, folding in every group on the way.
UiNode FoldUp(const GameObject& object) {
  // Only the group fields get filled here; Object, RootCanvas and Frame keep their defaults.
  UiNode node;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const GameObject& go = t->GetGameObject();
    ApplyGroup(go, node);
    // Checked after ApplyGroup so that the root canvas's own group still counts, as it does in
    // WalkUi. Without a root canvas the loop ends at the topmost transform.
    if (const auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsRoot()) break;
  }
  return node;
}

}  // namespace

void WalkUi(const std::function<void(const UiNode&)>& visit) {
  for (const Canvas* canvas = Canvas::NextRootInDrawOrder(nullptr); canvas; canvas = Canvas::NextRootInDrawOrder(canvas)) {
    const GameObject& object = canvas->GetGameObject();
    UiNode root;
    root.Object = &object;
    root.RootCanvas = canvas;
    root.Frame = canvas->Frame();
    root.UnitScale = canvas->ScaleFactor();
    ApplyGroup(object, root);
    visit(root);
    WalkChildren(root, visit);
  }
}

float UiEffectiveAlpha(const GameObject& object) { return FoldUp(object).Alpha; }
bool UiBlocksRaycasts(const GameObject& object) { return FoldUp(object).BlocksRaycasts; }
bool UiInteractable(const GameObject& object) { return FoldUp(object).Interactable; }

}  // namespace engine
