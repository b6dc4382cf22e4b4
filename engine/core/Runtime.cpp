/*
 * Holds the scene objects in one shared state and drives them through each frame, from the clocks
 * through Start, Update, routines and LateUpdate to the destroy queues. Callbacks may create,
 * activate or destroy objects in the middle of a walk, so tree walks go over snapshots of handles,
 * and the frame passes go over lists whose leavers turn null. Gaps in those lists are closed only
 * after the passes, which keeps their indices valid. Activation runs Awake before OnEnable and
 * parents before children; destruction runs OnDisable, then OnDestroy, and only then frees memory.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// Built on the first call, so static initialisers in other files can already use it.
RuntimeState& State() {
  static RuntimeState state;
  return state;
}
}  // namespace detail

using detail::ComponentList;
using detail::State;

namespace {

// A walk's snapshot of handles, kept on one stack that every walk shares: nested walks (a callback
// that activates or destroys more objects) push theirs on top. Once the stack has grown, walks
// allocate nothing. Entries are read by index and copied, since a nested walk may move the stack.
template <class T>
class Snapshot {
 public:
  // begin_ is taken before anything is pushed. With 5 entries on the stack and 3 items, this
  // snapshot covers slots 5 to 7, and get(1) reads slot 6.
  template <class Range, class Project>
  Snapshot(const Range& range, Project project) : begin_(Stack().size()) {
    for (const auto& item : range) Stack().emplace_back(project(item));
    end_ = Stack().size();
  }
  // Of a whole subtree, in depth-first order.
  template <class Project>
  Snapshot(SceneObject& root, Project project) : begin_(Stack().size()) {
    Collect(root, project);
    end_ = Stack().size();
  }
  // Cuts off everything from begin_ up, so snapshots must end in the reverse order of their
  // making, as local variables do. A copy would cut the stack a second time, hence no copying.
  ~Snapshot() { Stack().resize(begin_); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  size_t size() const { return end_ - begin_; }
  // Null once the object is gone. Callers fetch again after a callback instead of trusting a
  // pointer they got before it.
  T* get(size_t i) const { return Stack()[begin_ + i].get(); }

 private:
  template <class Project>
  static void Collect(SceneObject& object, Project project) {
    Stack().emplace_back(project(object));
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), project);
  }
  static std::vector<Handle<T>>& Stack() {
    static std::vector<Handle<T>> stack;  // main thread only, as every walk over the scene
    return stack;
  }
  size_t begin_, end_;
};

// The snapshot is built directly in the caller's variable, so returning it needs no copy or move.
Snapshot<Component> ComponentSnapshot(const SceneObject& object) {
  return Snapshot<Component>(object.components(), [](const auto& c) { return c.get(); });
}

// The object and everything under it, parents before children.
Snapshot<SceneObject> SubtreeSnapshot(SceneObject& root) {
  return Snapshot<SceneObject>(root, [](SceneObject& object) { return &object; });
}

Snapshot<SceneObject> ChildSnapshot(const SceneObject& object) {
  return Snapshot<SceneObject>(object.transform().children(), [](Transform* t) { return &t->gameObject(); });
}

}  // namespace

// A scene being built takes new objects ahead of the active scene.
Scene* Runtime::CreationScene() {
  auto& s = State();
  if (s.buildingScene) return s.buildingScene;
  if (!s.activeScene) {
    // Objects made with no scene loaded (tests, tools) go to a scene of their own.
    s.scenes.push_back(std::make_unique<Scene>("Untitled", Scene::Kind::Regular));
    s.scenes.back()->loaded_ = true;
    s.activeScene = s.scenes.back().get();
  }
  return s.activeScene;
}

// A new object starts as a root of its scene. objectIndex must match the object's position in
// objects, so whatever reorders that vector has to update both.
SceneObject* Runtime::NewObject(std::string name, Scene* scene) {
  auto& s = State();
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* object = owned.get();
  object->scene_ = scene;
  scene->roots_.push_back(object);
  s.objectIndex[object] = s.objects.size();
  s.objects.push_back(std::move(owned));
  return object;
}

// While a tree is being assembled this is false for every object, which holds back Awake and
// OnEnable until the tree is whole.
bool Runtime::IsRunning(const SceneObject& object) {
  return object.scene_ && object.scene_->loaded_ && State().constructing == 0;
}

// A component always enters the full list and the unstarted one, but joins an update list only if
// its framePasses ask for it.
void Runtime::Register(Component* component) {
  auto& s = State();
  s.components.Add(component);
  s.unstarted.Add(component);
  const uint8_t passes = component->framePasses();
  if (passes & Component::kUpdatePass) s.updaters.Add(component);
  if (passes & Component::kLateUpdatePass) s.lateUpdaters.Add(component);
}

void Runtime::Unregister(const Component& component) {
  auto& s = State();
  s.components.Remove(&component);
  s.unstarted.Remove(&component);
  s.updaters.Remove(&component);
  s.lateUpdaters.Remove(&component);
}

// The full component list is left alone, which is why searches still find these components.
void Runtime::SetAside(SceneObject& object) {
  auto& s = State();
  for (const auto& c : object.components_) {
    s.unstarted.Remove(c.get());
    s.updaters.Remove(c.get());
    s.lateUpdaters.Remove(c.get());
  }
  for (Transform* child : object.transform().children()) SetAside(child->gameObject());
}

void Runtime::MoveToUpdateEnd(SceneObject& object) {
  auto& s = State();
  for (const auto& c : object.components_) {
    if (c->destroyed_) continue;
    // Leaving and joining again puts it last: A, B, C becomes null, B, C, A when A moves. It also
    // works after SetAside, as removing an absent component does nothing.
    Unregister(*c);
    Register(c.get());
    if (c->started_) s.unstarted.Remove(c.get());  // it moves; it does not start again
  }
  for (Transform* child : object.transform().children()) MoveToUpdateEnd(child->gameObject());
}

// enableDelivered_ pairs the two callbacks: no second OnEnable without an OnDisable between them.
// The flag is set before the callback, so a nested activation does not deliver it twice.
void Runtime::DeliverEnable(Component& c) {
  if (c.destroyed_ || c.enableDelivered_ || !c.enabled_ || !c.awoken_) return;
  if (!c.owner_->activeInHierarchy() || !IsRunning(*c.owner_)) return;
  c.enableDelivered_ = true;
  c.OnEnable();
}

// A component that never got OnEnable gets no OnDisable either.
void Runtime::DeliverDisable(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  c.OnDisable();
}

void Runtime::Activate(SceneObject& object) {
  if (!object.activeInHierarchy() || !IsRunning(object)) return;
  auto components = ComponentSnapshot(object);
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components.get(i);
    // Tested for each component, because an earlier one's callback may have destroyed this one or
    // switched the object off.
    if (!c || c->destroyed_ || !object.activeInHierarchy()) continue;
    if (!c->awoken_) {
      // Set first, so that an Awake which activates the object again does not run twice. A
      // disabled component still gets Awake; only OnEnable waits for it to be enabled.
      c->awoken_ = true;
      c->Awake();
    }
    if (Component* still = components.get(i)) DeliverEnable(*still);
  }
  auto children = ChildSnapshot(object);
  for (size_t i = 0; i < children.size(); ++i) {
    if (SceneObject* o = children.get(i)) Activate(*o);
  }
}

void Runtime::Deactivate(SceneObject& object) {
  auto components = ComponentSnapshot(object);
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components.get(i);
    if (!c) continue;
    StopRoutines(*c);  // routines belong to an active object
    DeliverDisable(*c);
  }
  auto children = ChildSnapshot(object);
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject* o = children.get(i);
    // A child switched off by itself was inactive already, so it and its subtree are passed over.
    if (o && o->activeSelf_) Deactivate(*o);
  }
}

// Changes only the scene pointers of the subtree; the roots lists of both scenes are the caller's
// task.
void Runtime::MoveToScene(SceneObject& root, Scene* scene) {
  root.scene_ = scene;
  for (Transform* child : root.transform().children()) MoveToScene(child->gameObject(), scene);
}

// The flag keeps an object from being queued twice. The queue may hold plain pointers because
// DestroyImmediate takes an object out of it before freeing it.
void Runtime::Destroy(SceneObject* object) {
  if (!object || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  State().destroyQueue.push_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // Asking twice adds two handles; the first destroys the component and the second then resolves
  // to null, which DestroyImmediate ignores.
  State().componentDestroyQueue.emplace_back(component);
}

void Runtime::DestroyImmediate(Component* component) {
  if (!component || component->destroyed_) return;
  DeliverDisable(*component);
  // Set before OnDestroy, so a call back into this method from there returns at once.
  component->destroyed_ = true;
  if (component->awoken_) component->OnDestroy();
  // Stopped after OnDestroy, so routines and delayed calls that it starts are ended too.
  StopRoutines(*component);
  CancelInvokes(*component, nullptr);
  SceneObject& owner = *component->owner_;
  // Must come before the erase below, which frees the component whose slots are read here.
  Unregister(*component);
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& c) { return c.get() == component; });
  if (it != owner.components_.end()) owner.components_.erase(it);
}

void Runtime::DestroyImmediate(SceneObject* object) {
  if (!object) return;
  auto& s = State();
  Handle<SceneObject> self(object);
  // The whole subtree gets OnDisable before the first OnDestroy, so no OnDestroy meets a sibling
  // that is still enabled from before.
  if (object->activeInHierarchy() && IsRunning(*object)) Deactivate(*object);
  if (!self) return;  // a callback destroyed it already

  auto subtree = SubtreeSnapshot(*object);
  for (size_t k = 0; k < subtree.size(); ++k) {
    SceneObject* o = subtree.get(k);
    if (!o) continue;
    auto components = ComponentSnapshot(*o);
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components.get(i);
      if (!c || c->destroyed_) continue;
      c->destroyed_ = true;
      c->enableDelivered_ = false;
      if (c->awoken_) c->OnDestroy();
      StopRoutines(*c);
      CancelInvokes(*c, nullptr);
    }
  }
  if (!self) return;

  // Detach the subtree root, then free every object of the subtree.
  auto doomed = SubtreeSnapshot(*object);  // OnDestroy may have changed the tree
  // The root leaves its parent or scene before anything is freed, so neither keeps a pointer to
  // it.
  if (Transform* parent = object->transform_.parent_) {
    std::erase(parent->children_, &object->transform_);
  } else if (object->scene_) {
    std::erase(object->scene_->roots_, object);
  }
  // Leaves the component lists and the destroy queue for the whole subtree first. A pass in
  // progress then finds null entries in place of freed components.
  for (size_t k = 0; k < doomed.size(); ++k) {
    SceneObject* o = doomed.get(k);
    for (auto& c : o->components_) Unregister(*c);
    std::erase(s.destroyQueue, o);
  }
  // Backwards, so children are freed before their parents. The test comes before the decrement
  // takes effect: a size of 3 visits 2, 1, 0, and the unsigned index causes no trouble at zero.
  for (size_t k = doomed.size(); k-- > 0;) {
    SceneObject* o = doomed.get(k);
    o->transform_.children_.clear();
    auto found = s.objectIndex.find(o);
    if (found == s.objectIndex.end()) continue;
    size_t index = found->second;
    s.objectIndex.erase(found);
    // Fills the gap with the last object instead of shifting the rest. Removing B from A, B, C, D
    // gives A, D, C, and D's index becomes 1. The order of objects therefore means nothing.
    if (index != s.objects.size() - 1) {
      std::swap(s.objects[index], s.objects.back());
      s.objectIndex[s.objects[index].get()] = index;
    }
    s.objects.pop_back();  // frees the object and its components
  }
}

void Runtime::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  auto& s = State();
  SceneObject* root = &object->transform_.root()->gameObject();
  if (root != object) {
    Log::Warning("core", "DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  if (!s.keptScene) {
    s.keptScene = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::KeptAcrossLoads);
    s.keptScene->loaded_ = true;
  }
  if (root->scene_ == s.keptScene.get()) return;
  // Has to happen before MoveToScene, which overwrites the pointer to the old scene.
  if (root->scene_) std::erase(root->scene_->roots_, root);
  s.keptScene->roots_.push_back(root);
  MoveToScene(*root, s.keptScene.get());
}

const std::vector<Component*>& Runtime::AllComponents() { return State().components.items(); }

bool Runtime::inFrame() { return State().inFrame; }

// A hook with a name already in use replaces the old one and moves to the end of the order.
void Runtime::AddBeforeUpdateHook(std::string name, std::function<void()> hook) {
  RemoveBeforeUpdateHook(name);
  State().beforeUpdateHooks.emplace_back(std::move(name), std::move(hook));
}

void Runtime::RemoveBeforeUpdateHook(const std::string& name) {
  std::erase_if(State().beforeUpdateHooks, [&](const auto& h) { return h.first == name; });
}

void Runtime::RunStartPass() {
  auto& s = State();
  // Components added during the pass wait for the next frame.
  const size_t count = s.unstarted.size();
  // The count stays valid although components may leave, since leaving only turns an entry null.
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.unstarted[i];
    // Inactive or disabled components stay in the list and are tried again each frame.
    if (!c || !c->isActiveAndEnabled()) continue;
    // Marked and taken off the list before the callback, so Start may destroy its own component.
    // The Update pass of the same frame then already includes it.
    c->started_ = true;
    s.unstarted.Remove(c);
    c->Start();
  }
}

void Runtime::RunUpdatePass(bool late) {
  auto& s = State();
  const ComponentList& list = late ? s.lateUpdaters : s.updaters;
  // Components added during the pass wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // A component that became active after the Start pass is not updated until it has had its
    // Start in a later frame.
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void Runtime::Step(float deltaTime) {
  auto& s = State();
  s.inFrame = true;
  // The game clock runs at the time scale; the unscaled clock follows the frame as it came.
  Time::unscaledDeltaTime_ = deltaTime;
  Time::unscaledTime_ += deltaTime;
  // With a deltaTime of 0.02 and a scale of 0.5, the game clock gains 0.01 and the unscaled one
  // 0.02. A scale changed during the frame counts from the next Step.
  Time::deltaTime_ = deltaTime * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  ++Time::frameCount_;

  SceneManager::CompletePendingLoads();
  for (size_t i = 0; i < s.beforeUpdateHooks.size(); ++i) {
    // Copied, because a hook may add or remove hooks and so move or erase the stored one while it
    // runs.
    auto hook = s.beforeUpdateHooks[i].second;
    hook();
  }
  RunStartPass();
  RunUpdatePass(false);
  RunRoutines();
  RunUpdatePass(true);

  // Deferred destruction; destroying may queue more, so drain until quiet.
  while (!s.destroyQueue.empty() || !s.componentDestroyQueue.empty()) {
    // The batch is moved out first, since destroying may add to the queue while the batch is being
    // walked.
    auto components = std::move(s.componentDestroyQueue);
    s.componentDestroyQueue.clear();
    for (const Handle<Component>& h : components) DestroyImmediate(h.get());
    auto objects = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    // Handles are made before the first object is destroyed. If a parent and its child are both
    // queued, freeing the parent frees the child, whose handle then gives null instead of a
    // dangling pointer.
    std::vector<Handle<SceneObject>> handles(objects.begin(), objects.end());
    for (const Handle<SceneObject>& h : handles) DestroyImmediate(h.get());
  }
  SceneManager::CompletePendingUnloads();
  // Compaction renumbers slots, so it has to wait until no pass is walking the lists by index.
  CompactComponents();
  s.inFrame = false;
}

void Runtime::CompactComponents() {
  auto& s = State();
  s.components.Compact();
  s.unstarted.Compact();
  s.updaters.Compact();
  s.lateUpdaters.Compact();
}

void Runtime::Reset() {
  auto& s = State();
  // Destroy in a fixed order (regular scenes, kept objects, templates) so OnDestroy sees a sane world.
  std::vector<Scene*> order;
  for (auto& scene : s.scenes) order.push_back(scene.get());
  if (s.keptScene) order.push_back(s.keptScene.get());
  if (s.templateStore) order.push_back(s.templateStore.get());
  // Takes the last root until none is left, rather than iterating, because OnDestroy may add or
  // remove roots.
  for (Scene* scene : order) {
    while (!scene->roots_.empty()) DestroyImmediate(scene->roots_.back());
  }
  for (auto& entry : s.routines) {
    if (entry->root) entry->root.destroy();
  }
  // The id counter is not reset, so an id from before the reset never matches a later routine.
  s.routines.clear();
  s.spareRoutines.clear();
  s.invokes.clear();
  s.dueInvokes.clear();
  s.destroyQueue.clear();
  s.componentDestroyQueue.clear();
  s.objects.clear();
  s.objectIndex.clear();
  s.components.Clear();
  s.unstarted.Clear();
  s.updaters.Clear();
  s.lateUpdaters.Clear();
  s.scenes.clear();
  s.keptScene.reset();
  s.templateStore.reset();
  // Only the built results go; the template builders stay, so templates can be built again.
  s.builtTemplates.clear();
  s.activeScene = nullptr;
  s.buildingScene = nullptr;
  s.constructing = 0;
  s.pendingLoads.clear();
  s.pendingUnloads.clear();
  s.sceneLoadedListeners.clear();
  s.inFrame = false;
  Time::time_ = 0;
  Time::deltaTime_ = 0;
  Time::unscaledTime_ = 0;
  Time::unscaledDeltaTime_ = 0;
  Time::timeScale_ = 1;
  Time::frameCount_ = 0;
  Application::ResetQuit();
}

}  // namespace engine
