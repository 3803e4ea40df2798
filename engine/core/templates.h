#pragma once
// Templates: named builders that make an object tree (what a scene author would save as a
// reusable object), and resource folders that list template or clip names by folder.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
 public:
  void Register(std::string name, TemplateBuilder builder);
  bool Has(std::string_view name) const;
  const TemplateBuilder* Find(std::string_view name) const;

  // Resource folders ("GamePoolPrefabs", "Sounds/FX/"): names in the order they were added.
  void AddToFolder(std::string_view folder, std::string name);
  const std::vector<std::string>& Folder(std::string_view folder) const;

  void Clear();

 private:
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
  std::map<std::string, std::vector<std::string>, std::less<>> folders_;
};

}  // namespace engine
