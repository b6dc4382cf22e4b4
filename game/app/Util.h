#pragma once
// Small helpers many parts of the game use: get-or-add of components, layer changes, the app's wall-clock age.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Util {
 public:
  template <class T>
  static T* AddMissingComponent(engine::SceneObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
  }
  template <class T>
  static T* AddMissingComponent(engine::Component& component) {
    return AddMissingComponent<T>(component.gameObject());
  }

  // Sets the layer of the object and of every descendant, depth first.
  static void ChangeLayer(engine::SceneObject& object, int layer);

  // A uniformly random point of the box's footprint (callers use x and z).
  static engine::Vector3 GetRandomPos(const engine::BoxCollider& range);

  // The nearest point of the active navigation mesh within `maxDistance` units of `pos` on an area
  // of `areaMask` (-1: any area); `pos` itself when there is none or no mesh is loaded.
  static engine::Vector3 GetNearestReachable(engine::Vector3 pos, float maxDistance, int areaMask = -1);

  // Seconds of wall clock since the utility was first used.
  static float GetCurrentTime();
  // Milliseconds of the local clock when the utility was first used.
  static double BeginTime();
};

}  // namespace game
