#pragma once
// Named scene builders, loading (single or additive in the background), the loaded list and the active scene.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  // A builder creates the scene's objects; it runs when the scene loads.
  static void RegisterScene(std::string name, std::function<void()> builder);
  static bool HasScene(std::string_view name);

  // Replaces every loaded scene (objects kept across loads stay) with a fresh copy of `name`, at once.
  // nullptr (and an error logged) when no builder has that name.
  static Scene* LoadScene(std::string_view name);
  // Builds the scene in the first frame after this one; the operation is done from then on.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Additive);
  // Destroys the scene's objects at the end of the frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  // Loaded regular scenes in load order (the objects kept across loads are not in the list).
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetActiveScene();
  // New objects go to the active scene; false when the scene is not loaded.
  static bool SetActiveScene(Scene* scene);

  // Called after a scene has loaded and its objects have been created and enabled.
  static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);

  // Loaded scenes plus the one holding objects kept across loads, for searches.
  static std::vector<Scene*> LoadedScenesWithKept();

 private:
  friend class Runtime;
  static void CompletePendingLoads();
  static void CompletePendingUnloads();
  static Scene* Build(const std::string& name);
};

}  // namespace engine
