/*
 * Turns one camera's view into ordered, instanced batches. Build resets the list, lets enabled
 * renderers collect themselves through Visible, WorldMatrix, Add and AddMany, then adds
 * level-of-detail groups and blob shadows, and Finish flattens it all into one instance array.
 * Opaque instances gather in buckets by key, while transparent ones become sort items pointing
 * into a side array. Batches hold raw pointers to meshes, materials and property blocks, so these
 * must outlive the use of the list. Storage is kept between builds.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

namespace {

// Queues from here on are drawn after the opaque world, sorted back to front.
constexpr int kTransparentQueue = 2500;
// Keeps a shadow from fighting with the ground for depth.
constexpr float kShadowLift = 0.02f;

// The range test comes first because shifting a 32-bit value by a negative amount or by 32 or more
// is undefined. Layer 3 tests bit value 8.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

const Material& ShadowMaterial() {
  static const Material material(Shader::Find(BuiltinShaders::kBlobShadow), "BlobShadow");
  return material;
}

}  // namespace

DrawList::DrawList() = default;

// The static pointer keeps the quad alive after the call, so batches can hold its address.
const Mesh& DrawList::QuadMesh() {
  static const std::shared_ptr<Mesh> quad = Primitives::Quad();
  return *quad;
}

void DrawList::Reset(const Camera& camera) {
  batches_.clear();
  instances_.clear();
  sorted_.clear();
  sortedInstances_.clear();
  shadowInstances_.clear();
  materialAliases_.clear();
  batchMaterials_.clear();
  lastMaterial_ = nullptr;
  // Buckets stay in the vector with their instance storage, so a similar next frame allocates
  // little. Their old keys don't matter, because lookups stop at usedBuckets_.
  for (size_t i = 0; i < usedBuckets_; ++i) buckets_[i].instances.clear();
  usedBuckets_ = 0;
  lastBucket_ = SIZE_MAX;
  culled_ = 0;
  detailedGroups = 0;
  drawnGroups = 0;
  fullGroups = 0;
  coarseParts = false;
  detailCandidates.clear();
  // The cache compares only the parent's address, so a matrix kept from the last build would be
  // wrong once that parent had moved.
  cachedParent_ = nullptr;

  viewport = camera.pixelRect();
  clearFlags = camera.clearFlags;
  clearColor = camera.clearFlags == CameraClearFlags::Skybox ? RenderSettings::skyColor : camera.backgroundColor;
  viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  cameraPosition = camera.transform().position();
  cameraRotation_ = camera.transform().rotation();
  cameraForward_ = camera.transform().forward();

  if (const Light* light = Light::Main()) {
    // A light's forward is the way it shines; the shaders want the direction towards it, hence the
    // minus.
    lightDirection = -light->transform().forward();
    lightColor = light->color * light->intensity;
  } else {
    lightDirection = -RenderSettings::defaultSunDirection.normalized();
    lightColor = Color::white();
  }
  ambientSky = RenderSettings::ambientSkyColor;
  ambientGround = RenderSettings::ambientGroundColor;
  fogColor = RenderSettings::fogColor;
  fogStart = RenderSettings::fogStartDistance;
  // An end of 0 is not beyond a start of 0 or more, which the shaders' values define as no fog.
  fogEnd = RenderSettings::fog ? RenderSettings::fogEndDistance : 0;

  // Frustum planes (inside where dot(plane, point) >= 0), from the rows of the view-projection.
  Vector4 r0 = viewProjection.GetRow(0), r1 = viewProjection.GetRow(1), r2 = viewProjection.GetRow(2),
          r3 = viewProjection.GetRow(3);
  auto add = [](Vector4 a, Vector4 b, float s) {
    return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
  };
  // A point is inside when -w <= x, y, z <= w in clip space, so row 3 plus or minus another row
  // gives one side each: left, right, bottom, top, near, far. The planes are not normalized, which
  // is enough for Visible, as it only looks at the sign.
  planes_[0] = add(r3, r0, 1);
  planes_[1] = add(r3, r0, -1);
  planes_[2] = add(r3, r1, 1);
  planes_[3] = add(r3, r1, -1);
  planes_[4] = add(r3, r2, 1);
  planes_[5] = add(r3, r2, -1);
}

// Only the direct parent's matrix is cached, so the gain depends on siblings arriving in a row. It
// relies on transforms staying still while the list is built.
Matrix4x4 DrawList::WorldMatrix(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  const Transform* parent = t.parent();
  if (!parent) return local;
  if (parent != cachedParent_) {
    cachedParent_ = parent;
    cachedParentMatrix_ = LocalToWorldMatrix(*parent);
  }
  return cachedParentMatrix_ * local;
}

// Tests the box corner furthest along each plane's normal. For plane (1, 0, 0, 5) and a half-width
// of 1, a centre at x = -6 gives -6 + 5 + 1 = 0 and stays, while x = -7 gives -1 and is culled. A
// box outside near a frustum corner may still pass, which costs a draw but never loses a visible
// object.
bool DrawList::Visible(const Bounds& b) {
  for (const Vector4& p : planes_) {
    float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0) {
      ++culled_;
      return false;
    }
  }
  return true;
}

void DrawList::Build(const Camera& camera) {
  Reset(camera);
  for (const Renderer* r : Renderer::Active()) {
    if (r->drawnByGroup() || !r->sharedMaterial() || !InMask(camera.cullingMask, r->gameObject().layer())) continue;
    r->Collect(*this);
  }
  // Must follow the loop, which gathers the detail candidates, and precede Finish, which lays out
  // whatever the groups add.
  LodGroup::CollectNearest(*this);
  CollectShadows(camera.cullingMask);
  Finish();
}

void DrawList::Add(const Renderer& r, const Mesh& mesh, const Matrix4x4& model, Color color, Vector3 depthPoint) {
  const Material* material = r.sharedMaterial().get();
  int queue = material->renderQueue();
  if (queue >= kTransparentQueue) {
    // The slot is filled at once, since the next AddMany may move the array.
    InstanceData* slot = AddMany(r, mesh, 1, depthPoint);
    slot->model = model;
    slot->color = color;
    slot->look = static_cast<float>(r.paletteRow);
    return;
  }
  // A property block's uniforms apply to a whole draw, and a material without instancing can't
  // share one, so such a renderer gets its own bucket.
  bool alone = r.blockHasUniforms() || !material->enableInstancing;
  OpaqueKey key{queue, BatchMaterial(material), &mesh, alone ? &r : nullptr};
  if (lastBucket_ == SIZE_MAX || !(key == lastKey_)) {
    // A frame has a few dozen buckets, and consecutive renderers mostly share the last one.
    size_t found = 0;
    while (found < usedBuckets_ && !(buckets_[found].key == key)) ++found;
    if (found == usedBuckets_) {
      // Grows only when no bucket from an earlier build is spare; a spare one was emptied by Reset
      // and just takes the new key.
      if (usedBuckets_ == buckets_.size()) buckets_.emplace_back();
      buckets_[usedBuckets_].key = key;
      ++usedBuckets_;
    }
    lastKey_ = key;
    lastBucket_ = found;
  }
  buckets_[lastBucket_].instances.push_back({model, color, static_cast<float>(r.paletteRow)});
}

// Every shader takes "_Color" per instance (the renderer's effective colour), so materials that
// differ in nothing else draw as one: ten crowd colours cost one draw per mesh, not ten.
const Material* DrawList::BatchMaterial(const Material* material) {
  if (material == lastMaterial_) return lastBatchMaterial_;
  const Material* chosen = nullptr;
  for (const auto& [seen, batch] : materialAliases_) {
    if (seen == material) chosen = batch;
  }
  if (!chosen) {
    for (const Material* batch : batchMaterials_) {
      if (SameButColour(*batch, *material)) chosen = batch;
    }
    if (!chosen) {
      chosen = material;
      batchMaterials_.push_back(material);
    }
    // The outcome is remembered even when the material stands for itself, so the property
    // comparison runs once per material and build.
    materialAliases_.emplace_back(material, chosen);
  }
  lastMaterial_ = material;
  lastBatchMaterial_ = chosen;
  return chosen;
}

bool DrawList::SameButColour(const Material& a, const Material& b) {
  static const int colourId = Shader::PropertyToID("_Color");
  if (a.shader() != b.shader() || a.keywordMask() != b.keywordMask() || a.renderQueue() != b.renderQueue() ||
      a.enableInstancing != b.enableInstancing) {
    return false;
  }
  auto covers = [](const Material& x, const Material& y) {
    for (const auto& [id, value] : x.values().entries()) {
      if (id == colourId) continue;
      const PropertyValue* other = y.values().Find(id);
      if (!other || !(*other == value)) return false;
    }
    return true;
  };
  // Both directions are needed: if b sets everything a does plus one more property, covers(a, b)
  // holds and only covers(b, a) finds the difference.
  return covers(a, b) && covers(b, a);
}

// Reserves count instances for the caller to fill. The pointer is valid only until the next call,
// because the resize may reallocate. Depth is measured along the camera's forward axis, not as
// straight distance: a point 3 to the side and 4 ahead has depth 4, not 5. The material is not
// merged by colour as in BatchMaterial.
InstanceData* DrawList::AddMany(const Renderer& r, const Mesh& mesh, uint32_t count, Vector3 depthPoint) {
  const Material* material = r.sharedMaterial().get();
  SortedItem item{SortingLayer::GetLayerValueFromID(r.sortingLayerID()),
                  r.sortingOrder(),
                  material->renderQueue(),
                  Vector3::Dot(depthPoint - cameraPosition, cameraForward_),
                  r.serial(),
                  &r,
                  &mesh,
                  material,
                  r.blockHasUniforms() ? r.propertyBlock() : nullptr,
                  static_cast<uint32_t>(sortedInstances_.size()),
                  count};
  sorted_.push_back(item);
  sortedInstances_.resize(sortedInstances_.size() + count);
  return sortedInstances_.data() + item.first;
}

void DrawList::CollectShadows(uint32_t cullingMask) {
  for (const BlobShadow* s : BlobShadow::Active()) {
    if (!InMask(cullingMask, s->gameObject().layer())) continue;
    Vector3 p = s->transform().position();
    float d = std::max(s->radius, 0.0f) * 2;
    Bounds b({p.x, s->groundHeight, p.z}, {d, 0.01f, d});
    // A zero or negative radius is dropped before Visible, so it doesn't count as culled.
    if (d <= 0 || !Visible(b)) continue;
    // The quad faces -z; tipping it forward by 90 degrees lays it on the ground facing up.
    Matrix4x4 model = Matrix4x4::TRS({p.x, s->groundHeight + kShadowLift, p.z}, Quaternion::Euler(90, 0, 0), {d, d, 1});
    // Black, with the strength carried in alpha.
    shadowInstances_.push_back({model, {0, 0, 0, s->strength}, 0});
  }
}

void DrawList::Finish() {
  // Opaque: by queue, then grouped by shader and material so state changes stay few.
  std::vector<const Bucket*> order;
  order.reserve(usedBuckets_);
  for (size_t i = 0; i < usedBuckets_; ++i) order.push_back(&buckets_[i]);
  std::sort(order.begin(), order.end(), [](const Bucket* a, const Bucket* b) {
    const OpaqueKey &x = a->key, &y = b->key;
    if (x.queue != y.queue) return x.queue < y.queue;
    if (x.material->shader()->id() != y.material->shader()->id())
      return x.material->shader()->id() < y.material->shader()->id();
    if (x.material->id() != y.material->id()) return x.material->id() < y.material->id();
    if (x.mesh->id() != y.mesh->id()) return x.mesh->id() < y.mesh->id();
    // Shared buckets use 0; lone ones of the same material and mesh are told apart by their
    // renderer's serial.
    uint64_t sa = x.alone ? x.alone->serial() : 0, sb = y.alone ? y.alone->serial() : 0;
    return sa < sb;
  });
  for (const Bucket* b : order) {
    // A bucket may be alone merely because its material lacks instancing, and then there is no
    // block to pass on.
    const MaterialPropertyBlock* block =
        b->key.alone && b->key.alone->blockHasUniforms() ? b->key.alone->propertyBlock() : nullptr;
    batches_.push_back({DrawPass::Opaque, b->key.mesh, b->key.material, block, static_cast<uint32_t>(instances_.size()),
                        static_cast<uint32_t>(b->instances.size())});
    instances_.insert(instances_.end(), b->instances.begin(), b->instances.end());
  }

  if (!shadowInstances_.empty()) {
    // Placed after the opaque batches and before the transparent ones, with all shadows in one
    // draw.
    batches_.push_back({DrawPass::Shadow, &QuadMesh(), &ShadowMaterial(), nullptr,
                        static_cast<uint32_t>(instances_.size()), static_cast<uint32_t>(shadowInstances_.size())});
    instances_.insert(instances_.end(), shadowInstances_.begin(), shadowInstances_.end());
  }

  // Sorted: layer, order in layer, queue, then far to near; ties keep creation order.
  std::sort(sorted_.begin(), sorted_.end(), [](const SortedItem& a, const SortedItem& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
  for (const SortedItem& item : sorted_) {
    // A renderer may reserve nothing, and without this it would leave an empty batch.
    if (item.count == 0) continue;
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    // Only neighbours in sorted order may merge, or the back-to-front order would break: materials
    // A, A, B, A on one mesh give three batches. The pass check keeps the first item from joining
    // a shadow or opaque batch.
    bool joins = last && last->pass == DrawPass::Transparent && last->mesh == item.mesh &&
                 last->material == item.material && !last->block && !item.block && item.material->enableInstancing;
    if (!joins) {
      batches_.push_back(
          {DrawPass::Transparent, item.mesh, item.material, item.block, static_cast<uint32_t>(instances_.size()), 0});
      // Fetched again because push_back may have moved the batches. The new one starts at count 0
      // and grows below with each item that joins.
      last = &batches_.back();
    }
    instances_.insert(instances_.end(), sortedInstances_.begin() + item.first,
                      sortedInstances_.begin() + item.first + item.count);
    last->instanceCount += item.count;
  }
}

}  // namespace engine
