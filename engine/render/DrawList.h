#pragma once
// What one camera draws in one frame, prepared on the CPU without touching OpenGL: visible
// renderers grouped into instanced batches in draw order, with the per-instance data and the
// camera's and the scene's lighting values. The pipeline only has to issue it.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

class LodGroup;
class Renderer;

// Matches the per-instance vertex attributes of every shader: placement, colour, then the row of
// the material's palette (read by palette materials only).
struct InstanceData {
  Matrix4x4 model;
  Color color;
  float look = 0;
};

enum class DrawPass { Opaque, Shadow, Transparent };

struct DrawBatch {
  DrawPass pass;
  const Mesh* mesh;
  const Material* material;
  const MaterialPropertyBlock* block;  // uniform overrides of the one renderer drawn, or nullptr
  uint32_t firstInstance;
  uint32_t instanceCount;
};

class DrawList {
 public:
  DrawList();
  // Everything `camera` sees of the renderers, blob shadows and particles enabled now.
  void Build(const Camera& camera);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  int culledCount() const { return culled_; }

  // The camera and the scene's look, for the shaders.
  Rect viewport;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color clearColor;
  Matrix4x4 viewProjection;
  Vector3 cameraPosition;
  Vector3 lightDirection;  // towards the light, unit
  Color lightColor;
  Color ambientSky;
  Color ambientGround;
  Color fogColor;
  float fogStart = 0, fogEnd = 0;  // fogEnd <= fogStart: no fog

  // Model groups drawn in full detail so far in this list (LodGroup's budget).
  int detailedGroups = 0;
  // Model groups drawn so far in this list, in detail or as their cheap mesh.
  int drawnGroups = 0;
  // Of the detailed groups, those drawn with their parts' full meshes (LodGroup's budget).
  int fullGroups = 0;
  // Set by a LodGroup while its parts collect: they draw their coarse meshes.
  bool coarseParts = false;
  // Groups near enough for detail, met while collecting; the budgets go to the nearest of them
  // once every renderer has been seen.
  struct DetailCandidate {
    const LodGroup* group;
    float distance2;  // from the camera, squared units
  };
  std::vector<DetailCandidate> detailCandidates;

  // Renderers call these from Collect while the list is built.
  // Inside the camera's view; what is not counts as culled.
  bool Visible(const Bounds& worldBounds);
  const Quaternion& cameraRotation() const { return cameraRotation_; }
  // Local to world of `t`; siblings drawn one after another share their parent's matrix.
  Matrix4x4 WorldMatrix(const Transform& t);
  // One instance of `renderer` with its material and `mesh`; `depthPoint` orders transparent ones.
  void Add(const Renderer& renderer, const Mesh& mesh, const Matrix4x4& model, Color color, Vector3 depthPoint);
  // Several instances of one renderer (particles), drawn together.
  InstanceData* AddMany(const Renderer& renderer, const Mesh& mesh, uint32_t count, Vector3 depthPoint);

  // Unit quad facing -z, drawn by particles and shadows.
  static const Mesh& QuadMesh();

 private:
  struct OpaqueKey {
    int queue;
    const Material* material;
    const Mesh* mesh;
    const Renderer* alone;  // set when the renderer cannot share its draw
    bool operator==(const OpaqueKey&) const = default;
  };
  struct Bucket {
    OpaqueKey key;
    std::vector<InstanceData> instances;
  };
  struct SortedItem {
    int layerValue;
    int order;
    int queue;
    float depth;
    uint64_t serial;
    const Renderer* renderer;
    const Mesh* mesh;
    const Material* material;
    const MaterialPropertyBlock* block;
    uint32_t first;
    uint32_t count;
  };

  void Reset(const Camera& camera);
  const Material* BatchMaterial(const Material* material);
  static bool SameButColour(const Material& a, const Material& b);
  void CollectShadows(uint32_t cullingMask);
  void Finish();

  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  // The material each material is drawn as this frame (see BatchMaterial).
  std::vector<std::pair<const Material*, const Material*>> materialAliases_;
  std::vector<const Material*> batchMaterials_;
  const Material* lastMaterial_ = nullptr;
  const Material* lastBatchMaterial_ = nullptr;
  std::vector<Bucket> buckets_;
  size_t usedBuckets_ = 0;
  std::vector<SortedItem> sorted_;
  std::vector<InstanceData> sortedInstances_;
  std::vector<InstanceData> shadowInstances_;
  Vector4 planes_[6];
  Vector3 cameraForward_;
  Quaternion cameraRotation_;
  int culled_ = 0;
  const Transform* cachedParent_ = nullptr;
  Matrix4x4 cachedParentMatrix_;
  // Last bucket used: consecutive renderers of one crowd usually share it.
  OpaqueKey lastKey_{};
  size_t lastBucket_ = SIZE_MAX;
};

}  // namespace engine
