#pragma once
// Owns every scene object and runs the frame: lifecycle steps, routines, delayed calls, destruction.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Object;
class Scene;
class SceneObject;

class Runtime {
 public:
  // One frame of `deltaTime` seconds:
  //   scene loads that were asked for earlier complete -> before-update hooks (host messages, input)
  //   -> Start of new components -> Update -> routines and delayed calls -> LateUpdate
  //   -> deferred destruction and scene unloads.
  static void Step(float deltaTime);

  // Destroys every object, scene and built template and zeroes the clocks; registered scene
  // builders, template builders and hooks stay. Tests call it between cases.
  static void Reset();

  // Called each frame before the Update pass, in registration order (input, host messages).
  static void AddBeforeUpdateHook(std::string name, std::function<void()> hook);
  static void RemoveBeforeUpdateHook(const std::string& name);

  // Destruction: deferred to the end of the frame, or at once.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  static void DestroyImmediate(SceneObject* object);
  static void DestroyImmediate(Component* component);
  static void DontDestroyOnLoad(SceneObject* object);

  // Components in creation order, for searches by type; entries may be null.
  static const std::vector<Component*>& AllComponents();
  // True inside Step (between its first and last phase).
  static bool inFrame();
  // Puts the components of the object and its children last in the update order, where those of
  // a copy made now would stand: an object kept ready ahead of need then runs as a new copy would.
  static void MoveToUpdateEnd(SceneObject& object);
  // Takes the components of an inactive object and its children out of the frame's walks (start,
  // update, late update) until MoveToUpdateEnd puts them back: an object kept in reserve by the
  // thousand costs the frame nothing. They stay findable.
  static void SetAside(SceneObject& object);

 private:
  friend class Component;
  friend class SceneObject;
  friend class Transform;
  friend class SceneManager;
  friend class Resources;
  friend class Instantiation;

  static Scene* CreationScene();
  static SceneObject* NewObject(std::string name, Scene* scene);
  static void Register(Component* component);
  static void Unregister(const Component& component);
  static void Activate(SceneObject& object);
  static void Deactivate(SceneObject& object);
  static void DeliverEnable(Component& component);
  static void DeliverDisable(Component& component);
  static void MoveToScene(SceneObject& root, Scene* scene);
  static bool IsRunning(const SceneObject& object);
  static void RunStartPass();
  static void RunUpdatePass(bool late);
  static void RunRoutines();
  static void CompactComponents();

  static RoutineId StartRoutine(Component& owner, Routine routine);
  static void StopRoutine(Component& owner, RoutineId id);
  static void StopRoutines(Component& owner);
  static void AddInvoke(Component& owner, std::string name, float delay, std::function<void()> call);
  static void CancelInvokes(Component& owner, const std::string* name);
  static bool HasInvoke(const Component& owner, std::string_view name);
};

inline void Destroy(SceneObject* object) { Runtime::Destroy(object); }
inline void Destroy(Component* component) { Runtime::Destroy(component); }
inline void DestroyImmediate(SceneObject* object) { Runtime::DestroyImmediate(object); }
inline void DestroyImmediate(Component* component) { Runtime::DestroyImmediate(component); }
inline void DontDestroyOnLoad(SceneObject* object) { Runtime::DontDestroyOnLoad(object); }

}  // namespace engine
