#pragma once
// Keeps the player's leader visible: fades the arena's occluders that hide it or contain it down to
// a minimum opacity and gives them their own material back once they have faded in again.

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/app/NodeStock.h"

namespace engine {
class BoxCollider;
class Camera;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class OcclusionManager : public engine::Component {
  THRONG_COMPONENT(OcclusionManager)
 public:
  // Fade state of one occluder that is not fully restored.
  struct Data {
    std::shared_ptr<engine::Material> mat;  // its own material, put back at the end; empty when kept
    float alpha = 1;                        // current opacity, minAplha..1
    engine::Handle<engine::Renderer> render;
    engine::MaterialPropertyBlock properties;
    // The overrides the renderer had before fading (colours set through its own block); they are
    // the base of `properties` and come back with the material.
    engine::MaterialPropertyBlock ownProperties;
    bool isComplate = false;  // fully restored

    // `replacement` is the shared fade material, or nullptr for a material that is already transparent.
    void Init(const std::shared_ptr<engine::Material>& replacement);
    void ExecuteHide(float deltaTime, float fadeSpeed, float minAplha);
    void ExecuteShow(float deltaTime, float fadeSpeed, float minAplha);
    // Puts the occluder's own material and overrides back at once.
    void Restore();

   private:
    void Apply();
  };

  static constexpr int kHitCapacity = 10;

  // The arena's manager; reads empty once it is destroyed.
  static inline engine::Handle<OcclusionManager> Current;

  engine::Handle<engine::SceneObject> Agent;   // what must stay visible (the player's leader)
  engine::Handle<engine::Camera> AgentCamera;  // tested from; the main camera when empty

  int layer = (1 << 9) | (1 << 10);  // layer mask of the occluders
  float fadeSpeed = 3;               // opacity per second, both directions, > 0
  float minAplha = 0.2f;             // lowest opacity of a faded occluder, 0..1
  // The ground round the agent must stay in view as well: its crowd and the street between it and
  // the camera. An occluder on the line from the camera to a ring of points this far out, or to
  // points of a strip as wide running towards the spot under the camera, fades too.
  // 0 (the default) keeps to the single line to the agent.
  float clearRadius = 0;    // m round a lone agent, >= 0
  float memberSpacing = 0;  // m between neighbours of a packed crowd; widens the ring, >= 0
  int crowdSize = 0;        // members round the agent, set by the match as the crowd changes
  // The ring's radius: clearRadius plus the radius of `crowdSize` bodies packed memberSpacing apart.
  float AreaRadius() const;
  // Replacements for opaque (queue < 2450) and alpha-tested (2450..2999) occluders; made when
  // enabled if the scene sets none. Shared by every occluder: per-occluder values go in blocks.
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Material> cutoutMaterial;

  // The fade state of an occluder, or nullptr when it is showing its own material.
  const Data* Record(engine::SceneObject* occluder) const;

  OcclusionManager() = default;
  // A copy takes the settings only: it registers its own occluders when enabled, and handles kept
  // as hash keys must not be remapped in place by the copy.
  OcclusionManager(const OcclusionManager& other);

 protected:
  void Awake() override { Current = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  using ObjectHandle = engine::Handle<engine::SceneObject>;

  void CheckContains(engine::Vector3 pos, std::vector<ObjectHandle>& list) const;
  void Hide(const ObjectHandle& obj);
  // True when the occluder is fully restored (or no longer known) and leaves the show list.
  bool Show(const ObjectHandle& obj);
  void AddHidden(const ObjectHandle& obj);
  // Every occluder whose box meets the line from `eye` to a point of the area round `target`.
  void AddHidingArea(engine::Vector3 eye, engine::Vector3 target);

  std::unordered_map<ObjectHandle, engine::Handle<engine::Renderer>> map;
  std::vector<engine::Handle<engine::BoxCollider>> colliders;
  std::array<engine::RaycastHit, kHitCapacity> hits{};
  std::vector<ObjectHandle> hideList;
  std::vector<ObjectHandle> showList;
  using Records = std::unordered_map<ObjectHandle, Data>;
  Records record;
  NodeStock<Records> spareRecords;  // records of occluders shown again, property lists and all
  std::vector<std::pair<engine::Bounds, ObjectHandle>> boxes;  // this frame's, for the area test
};

}  // namespace game
