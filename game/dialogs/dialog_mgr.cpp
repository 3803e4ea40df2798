#include "game/dialogs/dialog_mgr.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "game/dialogs/base_dialog.h"
#include "game/devtools/developer_tools.h"

namespace game {

void DialogMgr::Awake() {
  SceneSingleton::Awake();
  dialogTemplates_ = engine::Runtime::Current().GetTemplates().Folder(kTemplateFolder);
  if (DeveloperTools::DebugMode) engine::Log::Info("Loaded Dialogs: {}", dialogTemplates_.size());
}

engine::GameObject* DialogMgr::MakeCopy(const char* templateName) {
  if (std::find(dialogTemplates_.begin(), dialogTemplates_.end(), templateName) == dialogTemplates_.end()) {
    engine::Log::Error("No dialog template {} in \"{}\"", templateName, kTemplateFolder);
    return nullptr;
  }
  engine::Canvas* canvas = currentCanvas.Get();
  engine::GameObject* object = engine::Instantiate(templateName, canvas ? &canvas->GetTransform() : nullptr);
  if (!object) return nullptr;
  object->SetActive(false);
  engine::Transform& transform = object->GetTransform();
  transform.SetLocalScale(glm::vec3(1.0f));
  transform.SetLocalPosition(glm::vec3(0.0f));
  return object;
}

bool DialogMgr::AreThereActiveDialogs() const {
  const engine::Canvas* canvas = currentCanvas.Get();
  if (!canvas) return false;
  const engine::Transform& parent = canvas->GetTransform();
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    const engine::GameObject& child = parent.GetChild(i).GetGameObject();
    // A hidden dialog is on its way out at the end of the frame: it no longer counts.
    if (child.IsDestroying() || !child.ActiveInHierarchy()) continue;
    if (child.GetComponent<BaseDialog>()) return true;
  }
  return false;
}

void DialogMgr::DestroyCopy(engine::GameObject& copy) { engine::Destroy(copy); }

}  // namespace game
