#pragma once
// Templates ("prefabs") found by resource path, such as "Charactor/Man" or "Prefab/HomePanel".

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class Resources {
 public:
  // The builder fills a fresh root object (named after the last part of the path) the first time
  // the template is loaded; the result is kept and never runs.
  static void RegisterTemplate(std::string path, std::function<void(SceneObject& root)> builder);
  // As RegisterTemplate, for builders that can fail (templates read from data files): when the
  // builder returns false, what it built is thrown away and Load gives nullptr and the builder's
  // problem (its file and what is wrong there).
  static void RegisterTemplateLoader(std::string path,
                                     std::function<bool(SceneObject& root, std::string& problem)> builder);
  // The template at that path, or nullptr; then *problem, when given, says why. Make copies of it
  // with Instantiate.
  static SceneObject* Load(std::string_view path, std::string* problem = nullptr);
};

}  // namespace engine
