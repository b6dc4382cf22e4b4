/*
 * Builds scenes by running registered builder functions and tracks the results in the shared
 * runtime state. Immediate and queued loads both end in Build, which creates the objects, wakes
 * them and then tells the listeners. Asynchronous loads and unloads only join a queue here;
 * CompletePendingLoads and CompletePendingUnloads drain those queues and complete the operations
 * handed out earlier. A builder has to be registered before its scene is requested, since an
 * unknown name is turned down at the request.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Time.h"

namespace engine {

using detail::State;

void SceneManager::RegisterScene(std::string name, std::function<void()> builder) {
  State().sceneBuilders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return State().sceneBuilders.contains(name); }

Scene* SceneManager::Build(const std::string& name) {
  auto& s = State();
  auto builder = s.sceneBuilders.find(name);
  if (builder == s.sceneBuilders.end()) return nullptr;
  s.scenes.push_back(std::make_unique<Scene>(name, Scene::Kind::Regular));
  Scene* scene = s.scenes.back().get();
  // The previous value is restored after the builder returns, so a build started inside another
  // one hands creation back to the outer scene.
  Scene* outer = s.buildingScene;
  s.buildingScene = scene;
  builder->second();
  s.buildingScene = outer;
  // Objects are created first, then woken together, so Awake may look up anything in the scene.
  scene->loaded_ = true;
  if (!s.activeScene) s.activeScene = scene;
  // Awake may create or destroy roots, which changes roots_ during the loop. The walk uses a copy
  // of handles, and a handle that no longer resolves is skipped.
  std::vector<Handle<SceneObject>> roots(scene->roots_.begin(), scene->roots_.end());
  for (const Handle<SceneObject>& root : roots) {
    if (SceneObject* o = root.get()) Runtime::Activate(*o);
  }
  // Copied so that a listener may add or remove listeners. One removed during this round is still
  // called in it, and one added waits for the next load.
  auto listeners = s.sceneLoadedListeners;
  for (auto& [id, listener] : listeners) listener(*scene);
  return scene;
}

Scene* SceneManager::LoadScene(std::string_view name) {
  auto& s = State();
  // Checked before anything is destroyed, so a wrong name leaves the current scenes as they are.
  if (!s.sceneBuilders.contains(name)) {
    Log::Error("core", "Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
    return nullptr;
  }
  while (!s.scenes.empty()) {
    Scene* scene = s.scenes.back().get();
    while (!scene->roots_.empty()) Runtime::DestroyImmediate(scene->roots_.back());
    s.scenes.pop_back();
  }
  // Cleared so that Build makes the new scene active before its objects wake. The assignment after
  // Build then overrides any change made by Awake or a listener.
  s.activeScene = nullptr;
  Scene* scene = Build(std::string(name));
  s.activeScene = scene;
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto& s = State();
  auto operation = std::make_shared<AsyncOperation>();
  if (!s.sceneBuilders.contains(name)) {
    Log::Error("core", "Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
    return operation;  // never completes, as nothing will load
  }
  s.pendingLoads.push_back({std::string(name), mode == LoadSceneMode::Additive, Time::frameCount(), operation});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto operation = std::make_shared<AsyncOperation>();
  // A null, non-regular or already unloading scene is not queued, and the operation returned for
  // it stays incomplete.
  if (!scene || scene->kind() != Scene::Kind::Regular || scene->unloading_) return operation;
  scene->unloading_ = true;
  State().pendingUnloads.push_back({scene, operation});
  return operation;
}

void SceneManager::CompletePendingLoads() {
  auto& s = State();
  std::vector<detail::PendingLoad> due;
  std::erase_if(s.pendingLoads, [&](detail::PendingLoad& p) {
    // A request made in frame 5 is held back while the count is 5 and taken once it reaches 6.
    if (p.requestedFrame >= Time::frameCount()) return false;
    due.push_back(std::move(p));
    return true;
  });
  // Due requests have left the queue by now, so builders and listeners may queue more loads; those
  // carry the current frame number and wait.
  for (auto& load : due) {
    if (!load.additive) {
      LoadScene(load.name);
    } else {
      Build(load.name);
    }
    load.operation->Complete();
  }
}

void SceneManager::CompletePendingUnloads() {
  auto& s = State();
  // Taking the whole list first lets code run by the destruction queue further unloads without
  // disturbing this loop.
  auto unloads = std::move(s.pendingUnloads);
  s.pendingUnloads.clear();
  for (auto& unload : unloads) {
    Scene* scene = unload.scene;
    while (!scene->roots_.empty()) Runtime::DestroyImmediate(scene->roots_.back());
    std::erase_if(s.scenes, [&](const auto& owned) { return owned.get() == scene; });
    // The oldest remaining scene takes over, or none: with A and B loaded and A active, unloading
    // A makes B active.
    if (s.activeScene == scene) s.activeScene = s.scenes.empty() ? nullptr : s.scenes.front().get();
    unload.operation->Complete();
  }
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = State().scenes;
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  // The same name can be loaded additively more than once; the earliest loaded copy is returned.
  for (auto& scene : State().scenes) {
    if (scene->name() == name) return scene.get();
  }
  return nullptr;
}

Scene* SceneManager::GetActiveScene() { return State().activeScene; }

bool SceneManager::SetActiveScene(Scene* scene) {
  // A scene still being built is refused too, because loaded_ is set only after its builder
  // returns.
  if (!scene || !scene->isLoaded() || scene->kind() != Scene::Kind::Regular) return false;
  State().activeScene = scene;
  return true;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  auto& s = State();
  int id = s.nextListenerId++;
  s.sceneLoadedListeners.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  std::erase_if(State().sceneLoadedListeners, [&](const auto& l) { return l.first == id; });
}

std::vector<Scene*> SceneManager::LoadedScenesWithKept() {
  auto& s = State();
  std::vector<Scene*> result;
  for (auto& scene : s.scenes) {
    if (scene->isLoaded()) result.push_back(scene.get());
  }
  // Added last, so a search in this order prefers objects of the regular scenes.
  if (s.keptScene) result.push_back(s.keptScene.get());
  return result;
}

}  // namespace engine
