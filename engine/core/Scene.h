#pragma once
// A loaded scene: its name and its ordered root objects (the scene owns them through the runtime).

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  enum class Kind { Regular, KeptAcrossLoads, TemplateStore };

  Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  // Its objects run: loading has completed and it is not the template store.
  bool isLoaded() const { return loaded_; }
  const std::vector<SceneObject*>& GetRootGameObjects() const { return roots_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class SceneObject;
  friend class Instantiation;
  friend class SceneManager;
  friend class Resources;

  std::string name_;
  Kind kind_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
