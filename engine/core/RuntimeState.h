#pragma once
// Internal to engine/core: the state behind Runtime, SceneManager and Resources.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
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

// Components in creation order, each remembering its place in the list (the member `slot`), so
// leaving is O(1): a leaver's entry turns null until the end of the frame closes the gaps.
class ComponentList {
 public:
  explicit ComponentList(uint32_t Component::*slot) : slot_(slot) {}

  const std::vector<Component*>& items() const { return items_; }
  size_t size() const { return items_.size(); }
  Component* operator[](size_t i) const { return items_[i]; }

  void Add(Component* c) {
    c->*slot_ = static_cast<uint32_t>(items_.size());
    items_.push_back(c);
  }
  // Safe for a component that was never added or has left already.
  void Remove(const Component* c) {
    uint32_t slot = c->*slot_;
    if (slot < items_.size() && items_[slot] == c) {
      items_[slot] = nullptr;
      ++holes_;
    }
  }
  // Closes the holes once they are a quarter of the list: a walk skips holes, and closing them walks
  // the whole list, which with thousands of pooled bodies cost more each frame than the holes did.
  void Compact() {
    if (holes_ * 4 <= items_.size()) return;
    size_t write = 0;
    for (Component* c : items_) {
      if (!c) continue;
      c->*slot_ = static_cast<uint32_t>(write);
      items_[write++] = c;
    }
    items_.resize(write);
    holes_ = 0;
  }
  void Clear() {
    items_.clear();
    holes_ = 0;
  }

 private:
  uint32_t Component::*slot_;
  std::vector<Component*> items_;  // removed ones are null until compaction
  size_t holes_ = 0;
};

struct RuntimeState {
  // Ownership of every scene object; each object remembers its index for O(1) removal.
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::unordered_map<const SceneObject*, size_t> objectIndex;
  // Every component, for searches by type. A frame walks only the lists below: a crowd's bodies
  // carry many components that have nothing to do each frame, and visiting them all was a
  // twentieth of a big crowd's frame.
  ComponentList components{&Component::componentSlot_};
  ComponentList unstarted{&Component::startSlot_};          // Start not yet called
  ComponentList updaters{&Component::updateSlot_};          // types with an Update
  ComponentList lateUpdaters{&Component::lateUpdateSlot_};  // types with a LateUpdate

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

  std::map<std::string, std::function<bool(SceneObject&, std::string&)>, std::less<>> templateBuilders;
  std::map<std::string, Handle<SceneObject>, std::less<>> builtTemplates;

  bool inFrame = false;
};

RuntimeState& State();

}  // namespace engine::detail
