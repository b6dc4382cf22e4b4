/*
 * Builds templates lazily: registering only stores a builder under its path, and Load runs it on a
 * new root in the template store. Success is remembered as a handle in the shared runtime state,
 * which later loads try first.
 */
#include "engine/core/Resources.h"

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"

namespace engine {

using detail::State;

void Resources::RegisterTemplate(std::string path, std::function<void(SceneObject& root)> builder) {
  RegisterTemplateLoader(std::move(path), [builder = std::move(builder)](SceneObject& root, std::string&) {
    builder(root);
    return true;
  });
}

void Resources::RegisterTemplateLoader(std::string path,
                                       std::function<bool(SceneObject& root, std::string& problem)> builder) {
  auto& s = State();
  // Forgets the earlier build, so the next Load runs the new builder. This must precede the move
  // of `path` below.
  s.builtTemplates.erase(path);
  s.templateBuilders[std::move(path)] = std::move(builder);
}

SceneObject* Resources::Load(std::string_view path, std::string* problem) {
  auto& s = State();
  auto built = s.builtTemplates.find(path);
  if (built != s.builtTemplates.end()) {
    // An empty handle falls through and the template is built again.
    if (SceneObject* existing = built->second.get()) return existing;
  }
  auto builder = s.templateBuilders.find(path);
  if (builder == s.templateBuilders.end()) {
    if (problem) *problem = "no template is registered at " + std::string(path);
    return nullptr;
  }
  if (!s.templateStore) s.templateStore = std::make_unique<Scene>("Templates", Scene::Kind::TemplateStore);
  // "Prefab/HomePanel" gives "HomePanel"; without a slash the whole path is the name.
  std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
  // Saved because a builder may itself call Load.
  Scene* outer = s.buildingScene;
  s.buildingScene = s.templateStore.get();
  SceneObject* root = Runtime::NewObject(name, s.templateStore.get());
  std::string why;
  bool made = builder->second(*root, why);
  s.buildingScene = outer;
  // A failure is not recorded, so the next Load tries again.
  if (!made) {
    if (problem) *problem = why.empty() ? "the template at " + std::string(path) + " cannot be built" : why;
    Runtime::DestroyImmediate(root);
    return nullptr;
  }
  s.builtTemplates[std::string(path)] = Handle<SceneObject>(root);
  return root;
}

}  // namespace engine
