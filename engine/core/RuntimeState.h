#pragma once
// Internal to engine/core: the state behind Runtime, SceneManager and Resources.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

struct RoutineEntry {
  RoutineId id = 0;
  Handle<Component> owner;
  Routine::Handle root;
  bool running = false;
  bool stopRequested = false;
};

struct InvokeEntry {
  Handle<Component> owner;
  std::string name;
  double at = 0;
  std::function<void()> call;
};

struct PendingLoad {
  std::string name;
  bool additive = true;
  int requestedFrame = 0;
  std::shared_ptr<AsyncOperation> operation;
};

struct PendingUnload {
  Scene* scene = nullptr;
  std::shared_ptr<AsyncOperation> operation;
};

struct RuntimeState {
  // Ownership of every scene object; each object remembers its index for O(1) removal.
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::unordered_map<const SceneObject*, size_t> objectIndex;
  std::vector<Component*> components;  // creation order; destroyed ones are null until compaction
  bool componentsNeedCompaction = false;

  std::vector<std::unique_ptr<Scene>> scenes;  // loaded (and loading) regular scenes, in load order
  std::unique_ptr<Scene> keptScene;            // objects kept across scene loads
  std::unique_ptr<Scene> templateStore;        // built templates, never run
  Scene* activeScene = nullptr;
  Scene* buildingScene = nullptr;  // scene whose builder is running: new objects go there
  int constructing = 0;            // > 0 while a tree is being assembled: lifecycle waits

  std::vector<SceneObject*> destroyQueue;
  std::vector<Handle<Component>> componentDestroyQueue;

  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::vector<std::unique_ptr<RoutineEntry>> spareRoutines;  // entries of ended routines, for the next start
  RoutineId nextRoutineId = 1;
  std::vector<InvokeEntry> invokes;
  std::vector<InvokeEntry> dueInvokes;  // kept between frames: the calls due in this one

  std::vector<std::pair<std::string, std::function<void()>>> beforeUpdateHooks;

  std::map<std::string, std::function<void()>, std::less<>> sceneBuilders;
  std::vector<PendingLoad> pendingLoads;
  std::vector<PendingUnload> pendingUnloads;
  std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners;
  int nextListenerId = 1;

  std::map<std::string, std::function<bool(SceneObject&)>, std::less<>> templateBuilders;
  std::map<std::string, Handle<SceneObject>, std::less<>> builtTemplates;

  bool inFrame = false;
};

RuntimeState& State();

}  // namespace engine::detail
