#include "game/movement/OcclusionManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {

// Render queues that tell how an occluder's own material draws.
constexpr int kAlphaTestQueue = 2450;
constexpr int kTransparentQueue = 3000;
// The ring is sampled at this many points at a body's mid height: buildings are far wider than
// the gaps between neighbouring lines at any crowd size the camera frames.
constexpr int kRingPoints = 12;
constexpr float kRingHeight = 1;  // m above the agent's feet
// Fractions of the way from the agent to the spot under the camera, each sampled across the
// ring's width; the last stops short of the bottom edge of a steep view.
constexpr float kStripSteps[] = {0.3f, 0.55f, 0.8f};
constexpr int kStripPoints = 3 * static_cast<int>(std::size(kStripSteps));
constexpr float kPi = 3.14159265f;

}  // namespace

void OcclusionManager::Data::Init(const std::shared_ptr<engine::Material>& replacement) {
  if (!mat) return;
  // The fade shader draws with the occluder's own look; overrides the renderer already had win.
  if (auto texture = mat->mainTexture(); texture && !properties.HasProperty("_MainTex")) {
    properties.SetTexture("_MainTex", texture);
  }
  if (!properties.HasProperty("_MainTex_ST")) properties.SetVector("_MainTex_ST", mat->GetVector("_MainTex_ST"));
  if (!properties.HasProperty("_Color")) properties.SetColor("_Color", mat->color());
  alpha = 1;
  if (mat->renderQueue() >= kTransparentQueue) {
    mat.reset();
    isComplate = true;
    return;
  }
  if (engine::Renderer* renderer = render.get(); renderer && replacement) renderer->set_sharedMaterial(replacement);
  // In the block, not the shared replacement, so alpha-tested occluders with different cutoffs can
  // fade at the same time.
  if (mat->renderQueue() >= kAlphaTestQueue && !properties.HasProperty("_Cutout")) {
    properties.SetFloat("_Cutout", mat->GetFloat("_Cutout"));
  }
  isComplate = false;
}

void OcclusionManager::Data::ExecuteHide(float deltaTime, float fadeSpeed, float minAplha) {
  alpha = std::max(minAplha, alpha - deltaTime * fadeSpeed);
  Apply();
  isComplate = false;
}

void OcclusionManager::Data::ExecuteShow(float deltaTime, float fadeSpeed, float minAplha) {
  alpha = std::max(minAplha, alpha + deltaTime * fadeSpeed);
  if (alpha < 1) {
    Apply();
    isComplate = false;
    return;
  }
  Restore();
}

void OcclusionManager::Data::Restore() {
  if (engine::Renderer* renderer = render.get()) {
    if (mat) renderer->set_sharedMaterial(mat);
    renderer->SetPropertyBlock(ownProperties);  // an empty block removes it
  }
  isComplate = true;
}

void OcclusionManager::Data::Apply() {
  properties.SetFloat("_OcclusionAlpha", alpha);
  if (engine::Renderer* renderer = render.get()) renderer->SetPropertyBlock(properties);
}

OcclusionManager::OcclusionManager(const OcclusionManager& other)
    : Component(other),
      Agent(other.Agent),
      AgentCamera(other.AgentCamera),
      layer(other.layer),
      fadeSpeed(other.fadeSpeed),
      minAplha(other.minAplha),
      clearRadius(other.clearRadius),
      memberSpacing(other.memberSpacing),
      material(other.material),
      cutoutMaterial(other.cutoutMaterial) {}

const OcclusionManager::Data* OcclusionManager::Record(engine::SceneObject* occluder) const {
  if (!occluder) return nullptr;
  auto it = record.find(ObjectHandle(occluder));
  return it == record.end() ? nullptr : &it->second;
}

void OcclusionManager::OnEnable() {
  if (!material || !cutoutMaterial) {
    auto shader = engine::Shader::Find(engine::BuiltinShaders::kOcclusion);
    if (!material) material = std::make_shared<engine::Material>(shader);
    if (!cutoutMaterial) {
      cutoutMaterial = std::make_shared<engine::Material>(shader, "cutoutMaterial");
      cutoutMaterial->EnableKeyword(engine::BuiltinShaders::kAlphaClipKeyword);
    }
  }
  colliders.clear();
  map.clear();
  for (engine::Transform* child : transform().children()) {
    engine::SceneObject& obj = child->gameObject();
    if ((layer & (1 << obj.layer())) == 0) continue;
    auto* renderer = obj.GetComponent<engine::Renderer>();
    auto* box = obj.GetComponent<engine::BoxCollider>();
    if (!renderer || !box) continue;
    colliders.emplace_back(box);
    map[ObjectHandle(obj)] = renderer;
  }
}

// Faded occluders would otherwise stay see-through while nothing steps them.
void OcclusionManager::OnDisable() {
  for (auto& [obj, data] : record) data.Restore();
  record.clear();
  hideList.clear();
  showList.clear();
}

void OcclusionManager::Update() {
  engine::SceneObject* agent = Agent.get();
  if (!agent) return;
  engine::Camera* camera = AgentCamera.get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 eye = camera->transform().position();
  engine::Vector3 target = agent->transform().position();
  float distance = engine::Vector3::Distance(eye, target);

  for (const ObjectHandle& obj : hideList) {
    if (std::find(showList.begin(), showList.end(), obj) == showList.end()) showList.push_back(obj);
  }
  CheckContains(target, hideList);
  // Aimed at the agent rather than along the view axis, so a camera still turning towards its
  // target fades what really stands in between.
  if (distance > 0) {
    engine::Ray ray{eye, (target - eye) / distance};
    int count = engine::PhysicsWorld::Raycast(ray, distance, hits.data(), kHitCapacity, layer);
    for (int i = 0; i < count; ++i) {
      if (engine::SceneObject* hit = hits[static_cast<size_t>(i)].gameObject()) AddHidden(ObjectHandle(hit));
    }
  }
  if (clearRadius > 0 || crowdSize > 0) AddHidingArea(eye, target);
  for (const ObjectHandle& obj : hideList) {
    std::erase(showList, obj);
    Hide(obj);
  }
  std::erase_if(showList, [this](const ObjectHandle& obj) { return Show(obj); });
}

void OcclusionManager::CheckContains(engine::Vector3 pos, std::vector<ObjectHandle>& list) const {
  list.clear();
  for (const auto& handle : colliders) {
    engine::BoxCollider* box = handle.get();
    if (box && box->isActiveAndEnabled() && box->bounds().Contains(pos)) list.emplace_back(box->gameObject());
  }
}

float OcclusionManager::AreaRadius() const {
  return std::max(0.0f, clearRadius) +
         std::max(0.0f, memberSpacing) * std::sqrt(static_cast<float>(std::max(0, crowdSize)) / kPi);
}

void OcclusionManager::AddHidingArea(engine::Vector3 eye, engine::Vector3 target) {
  const float radius = AreaRadius();
  std::array<engine::Vector3, kRingPoints + kStripPoints> points;
  for (int i = 0; i < kRingPoints; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / kRingPoints;
    points[static_cast<size_t>(i)] =
        target + engine::Vector3(std::cos(angle) * radius, kRingHeight, std::sin(angle) * radius);
  }
  // The ground between the crowd and the spot under the camera fills the lower part of the view:
  // a crowd walking towards the camera heads into it.
  engine::Vector3 toCamera(eye.x - target.x, 0, eye.z - target.z);
  engine::Vector3 side = engine::Vector3(toCamera.z, 0, -toCamera.x).normalized() * radius;
  size_t next = kRingPoints;
  for (float along : kStripSteps) {
    for (float across : {-1.0f, 0.0f, 1.0f}) {
      points[next++] = target + toCamera * along + side * across + engine::Vector3(0, kRingHeight, 0);
    }
  }
  // A box's world bounds walk its transform's parents: worked out once a frame, not once a line.
  boxes.clear();
  for (const auto& handle : colliders) {
    engine::BoxCollider* box = handle.get();
    if (box && box->isActiveAndEnabled()) boxes.emplace_back(box->bounds(), ObjectHandle(box->gameObject()));
  }
  for (const engine::Vector3& point : points) {
    float length = engine::Vector3::Distance(eye, point);
    if (length <= 0) continue;
    engine::Ray ray{eye, (point - eye) / length};
    for (const auto& [bounds, obj] : boxes) {
      // Ground under a building is no one's to see: a wall beside the crowd fades only when it
      // stands in the way of the rest of the area.
      if (bounds.Contains(point)) continue;
      std::optional<float> enter = bounds.IntersectRay(ray);
      if (enter && *enter <= length) AddHidden(obj);
    }
  }
}

// Only registered occluders fade, each once a frame even when it both contains the agent and is hit.
void OcclusionManager::AddHidden(const ObjectHandle& obj) {
  if (!map.contains(obj)) return;
  if (std::find(hideList.begin(), hideList.end(), obj) == hideList.end()) hideList.push_back(obj);
}

void OcclusionManager::Hide(const ObjectHandle& obj) {
  auto it = record.find(obj);
  if (it == record.end()) {
    const engine::Handle<engine::Renderer>& handle = map[obj];
    engine::Renderer* renderer = handle.get();
    if (!renderer) return;
    // A record of an occluder shown again is reused, property lists and all: buildings fade in and
    // out all match long.
    it = spareRecords.InsertReusingValue(record, obj);
    Data& data = it->second;
    data.alpha = 1;
    data.isComplate = false;
    data.render = handle;
    data.mat = renderer->sharedMaterial();
    renderer->GetPropertyBlock(data.ownProperties);
    data.properties = data.ownProperties;
    int queue = data.mat ? data.mat->renderQueue() : 0;
    std::shared_ptr<engine::Material> replacement;
    if (queue < kAlphaTestQueue) {
      replacement = material;
    } else if (queue < kTransparentQueue) {
      replacement = cutoutMaterial;
    }
    data.Init(replacement);
  }
  it->second.ExecuteHide(engine::Time::deltaTime(), fadeSpeed, minAplha);
}

bool OcclusionManager::Show(const ObjectHandle& obj) {
  auto it = record.find(obj);
  if (it == record.end()) return true;
  it->second.ExecuteShow(engine::Time::deltaTime(), fadeSpeed, minAplha);
  if (!it->second.isComplate) return false;
  it->second.mat.reset();  // a kept record holds no material
  spareRecords.Erase(record, it);
  return true;
}

}  // namespace game
