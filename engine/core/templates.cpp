/*
 * Keeps builders by name and, separately, lists of names by folder. Neither is checked against the
 * other, so a folder may list a name that has no builder.
 */
#include "engine/core/templates.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void Templates::Register(std::string name, TemplateBuilder builder) {
  if (builders_.contains(name)) Log::Warning("template \"{}\" registered twice; the newer one wins", name);
  builders_[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// The result points into builders_, so it must not be kept past Clear.
const TemplateBuilder* Templates::Find(std::string_view name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

void Templates::AddToFolder(std::string_view folder, std::string name) {
  auto it = folders_.find(folder);
  if (it == folders_.end()) it = folders_.emplace(std::string(folder), std::vector<std::string>{}).first;
  auto& names = it->second;
  // A name added again keeps its first position, so a folder lists names in the order they first
  // arrived.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

const std::vector<std::string>& Templates::Folder(std::string_view folder) const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const std::vector<std::string> kEmpty;
  auto it = folders_.find(folder);
  return it == folders_.end() ? kEmpty : it->second;
}

void Templates::Clear() {
  builders_.clear();
  folders_.clear();
}

}  // namespace engine
