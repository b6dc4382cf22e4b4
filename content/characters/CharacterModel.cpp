#include "content/characters/CharacterModel.h"

#include <algorithm>

#include "content/characters/CharacterPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Primitives;
using engine::Quaternion;
using engine::Vector3;

const Color kTrousers = Color::FromBytes(0x3A, 0x3F, 0x4A);
const Color kShoes = Color::FromBytes(0x2A, 0x22, 0x1C);
const Color kEyes = Color::FromBytes(0x20, 0x20, 0x20);

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
  return Matrix4x4::TRS(p, Quaternion::Euler(euler), scale);
}

// Adds `piece` to `mesh` reading palette column `u`; its vertex colour (a fixed colour on the
// plain column, a shade elsewhere) multiplies the palette entry.
void Add(Mesh& mesh, const std::shared_ptr<Mesh>& piece, float u, const Matrix4x4& at) {
  // Every vertex gets the same u, so the whole piece reads one palette column. The v is the same
  // everywhere too: the row comes from the renderer's paletteRow, not from the mesh.
  piece->set_uv(std::vector<engine::Vector2>(static_cast<size_t>(piece->vertexCount()), {u, 0.5f}));
  mesh.Append(*piece, at);
}

std::shared_ptr<Mesh> Named(const char* name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  return mesh;
}

const float kShirt = PaletteU(PaletteColumn::Shirt);
const float kSkin = PaletteU(PaletteColumn::Skin);
const float kPlain = PaletteU(PaletteColumn::Plain);

// Sides of a limb, and of its coarse copy drawn from further away: limbs are thin, so their sides
// go unseen first, while a head's roundness shows as far as the model is animated.
constexpr int kLimbSides = 8;
constexpr int kCoarseLimbSides = 4;

// Appends one piece to a head mesh whose origin is the head's centre. The white shade leaves the
// hair colour as it is, while brim and visor darken it to 85% and 70%, so they stand out without a
// palette column of their own.
void AddPiece(Mesh& head, HeadPiece piece) {
  const float u = PaletteU(piece);
  const Color shade = Color::white(), brim = {0.85f, 0.85f, 0.85f, 1}, visor = {0.7f, 0.7f, 0.7f, 1};
  switch (piece) {
    case HeadPiece::HairCap:
      Add(head, Primitives::Icosphere(0.18f, 1, shade), u, At({0, 0.05f, -0.02f}, {}, {1, 0.72f, 1}));
      break;
    case HeadPiece::LongBack:
      Add(head, Primitives::Box({0.34f, 0.32f, 0.1f}, shade), u, At({0, -0.12f, -0.13f}));
      break;
    case HeadPiece::Cap:
      Add(head, Primitives::Cylinder(0.18f, 0.1f, 10, shade), u, At({0, 0.12f, 0}));
      Add(head, Primitives::Box({0.22f, 0.02f, 0.16f}, brim), u, At({0, 0.09f, 0.2f}));
      break;
    case HeadPiece::Pompom: Add(head, Primitives::Icosphere(0.05f, 0, shade), u, At({0, 0.2f, 0})); break;
    case HeadPiece::TopHat:
      Add(head, Primitives::Cylinder(0.25f, 0.02f, 10, shade), u, At({0, 0.14f, 0}));
      Add(head, Primitives::Cylinder(0.14f, 0.26f, 10, shade), u, At({0, 0.28f, 0}));
      break;
    case HeadPiece::Helmet:
      Add(head, Primitives::Icosphere(0.2f, 1, shade), u, At({0, 0.06f, 0}, {}, {1, 0.85f, 1.05f}));
      Add(head, Primitives::Box({0.3f, 0.03f, 0.08f}, visor), u, At({0, 0.0f, 0.19f}));
      break;
    case HeadPiece::Mohawk: Add(head, Primitives::Box({0.06f, 0.16f, 0.3f}, shade), u, At({0, 0.2f, 0})); break;
    case HeadPiece::BunBall: Add(head, Primitives::Icosphere(0.08f, 0, shade), u, At({0, 0.16f, -0.14f})); break;
    case HeadPiece::Count: break;
  }
}

// The same piece with fewer sides, for the coarse head; small pieces are left out.
void AddCoarsePiece(Mesh& head, HeadPiece piece) {
  const float u = PaletteU(piece);
  const Color shade = Color::white();
  switch (piece) {
    case HeadPiece::HairCap:
    case HeadPiece::Helmet:
      Add(head, Primitives::Icosphere(0.19f, 0, shade), u, At({0, 0.06f, -0.02f}, {}, {1, 0.75f, 1}));
      break;
    case HeadPiece::Cap: Add(head, Primitives::Cylinder(0.18f, 0.12f, 6, shade), u, At({0, 0.12f, 0})); break;
    case HeadPiece::TopHat: Add(head, Primitives::Cylinder(0.15f, 0.3f, 6, shade), u, At({0, 0.27f, 0})); break;
    case HeadPiece::Mohawk: Add(head, Primitives::Box({0.06f, 0.16f, 0.3f}, shade), u, At({0, 0.2f, 0})); break;
    default: break;
  }
}

// The same piece as one box, for the far model; small pieces are left out.
void AddCheapPiece(Mesh& body, HeadPiece piece, Vector3 headAt) {
  const float u = PaletteU(piece);
  auto box = [&](Vector3 size, Vector3 p) { Add(body, Primitives::Box(size), u, At(headAt + p)); };
  switch (piece) {
    case HeadPiece::HairCap:
    case HeadPiece::Helmet: box({0.34f, 0.16f, 0.34f}, {0, 0.11f, -0.01f}); break;
    case HeadPiece::Cap: box({0.34f, 0.12f, 0.34f}, {0, 0.14f, 0}); break;
    case HeadPiece::TopHat: box({0.26f, 0.3f, 0.26f}, {0, 0.27f, 0}); break;
    case HeadPiece::Mohawk: box({0.06f, 0.16f, 0.3f}, {0, 0.2f, 0}); break;
    default: break;
  }
}

// The follow camera looks down on every character it shows far away: faces turned to the ground
// would only be culled, after their vertices had been shaded, so they and their vertices go.
void DropUndersides(Mesh& mesh) {
  const std::vector<Vector3>& n = mesh.normals();
  const std::vector<uint32_t>& t = mesh.triangles();
  std::vector<uint32_t> remap(n.size(), UINT32_MAX), triangles;
  std::vector<Vector3> vertices, normals;
  std::vector<Color> colors;
  std::vector<engine::Vector2> uv;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if ((n[t[i]] + n[t[i + 1]] + n[t[i + 2]]).normalized().y < -0.7f) continue;
    for (size_t k = i; k < i + 3; ++k) {
      uint32_t& to = remap[t[k]];
      if (to == UINT32_MAX) {
        to = static_cast<uint32_t>(vertices.size());
        vertices.push_back(mesh.vertices()[t[k]]);
        normals.push_back(n[t[k]]);
        if (!mesh.colors().empty()) colors.push_back(mesh.colors()[t[k]]);
        if (!mesh.uv().empty()) uv.push_back(mesh.uv()[t[k]]);
      }
      triangles.push_back(to);
    }
  }
  mesh.Clear();
  mesh.set_vertices(std::move(vertices));
  mesh.set_normals(std::move(normals));
  if (!colors.empty()) mesh.set_colors(std::move(colors));
  if (!uv.empty()) mesh.set_uv(std::move(uv));
  mesh.set_triangles(std::move(triangles));
}

// Counts on Bun being the last enumerator: a feature added after it would index past the mesh
// arrays below.
constexpr int kHeadFeatures = static_cast<int>(HeadFeature::Bun) + 1;

// A part's mesh, and its copy with fewer sides (none: nothing to spare).
struct PartMeshes {
  std::shared_ptr<Mesh> full, coarse;
};

// One head and one cheap model per head feature: a look draws only the pieces it wears, so the
// vertex stage never runs over headwear that would only be hidden.
struct CharacterMeshes {
  PartMeshes hips{Hips(), nullptr};
  PartMeshes torso{Torso(true), Torso(false)};
  PartMeshes arm{Arm(kLimbSides, true), Arm(kCoarseLimbSides, false)};
  PartMeshes leg{Leg(kLimbSides), Leg(kCoarseLimbSides)};
  PartMeshes heads[kHeadFeatures];
  std::shared_ptr<Mesh> cheaps[kHeadFeatures];

  CharacterMeshes() {
    for (int f = 0; f < kHeadFeatures; ++f) {
      heads[f] = {Head(static_cast<HeadFeature>(f)), CoarseHead(static_cast<HeadFeature>(f))};
      cheaps[f] = Cheap(static_cast<HeadFeature>(f));
    }
  }

  static std::shared_ptr<Mesh> Hips() {
    auto hips = Named("hips");
    Add(*hips, Primitives::Box({0.34f, 0.18f, 0.22f}, kTrousers), kPlain, At({}));
    return hips;
  }

  // The collar sticks out 0.015 in front of the torso: its front face lies at 0.135 + 0.01 =
  // 0.145, the torso's at 0.13. The coarse torso goes without it.
  static std::shared_ptr<Mesh> Torso(bool collar) {
    auto torso = Named("torso");
    Add(*torso, Primitives::Box({0.44f, 0.5f, 0.26f}), kShirt, At({0, 0.26f, 0}));
    if (collar) {
      Add(*torso, Primitives::Box({0.16f, 0.06f, 0.02f}, {0.75f, 0.75f, 0.75f, 1}), kShirt, At({0, 0.44f, 0.135f}));
    }
    return torso;
  }

  // A hand is a few pixels at the coarse distance but a sphere's worth of triangles.
  static std::shared_ptr<Mesh> Arm(int sides, bool hand) {
    auto arm = Named("arm");
    Add(*arm, Primitives::Capsule(0.065f, 0.5f, sides), kShirt, At({0, -0.22f, 0}));
    if (hand) Add(*arm, Primitives::Icosphere(0.06f, 0), kSkin, At({0, -0.5f, 0}));
    return arm;
  }

  // Hangs from the hip in the same way. The sole is at -0.82 - 0.035 = -0.855; with the pelvis at
  // 0.92 and the hip 0.06 lower, it stands 0.005 above the ground.
  static std::shared_ptr<Mesh> Leg(int sides) {
    auto leg = Named("leg");
    Add(*leg, Primitives::Capsule(0.085f, 0.82f, sides, kTrousers), kPlain, At({0, -0.4f, 0}));
    Add(*leg, Primitives::Box({0.12f, 0.07f, 0.22f}, kShoes), kPlain, At({0, -0.82f, 0.04f}));
    return leg;
  }

  static std::shared_ptr<Mesh> Head(HeadFeature feature) {
    auto head = Named("head");
    Add(*head, Primitives::Icosphere(0.17f, 1), kSkin, At({}));
    // Eyes, so the model reads as facing its direction of travel.
    Add(*head, Primitives::Box({0.04f, 0.05f, 0.02f}, kEyes), kPlain, At({-0.06f, 0.03f, 0.16f}));
    Add(*head, Primitives::Box({0.04f, 0.05f, 0.02f}, kEyes), kPlain, At({0.06f, 0.03f, 0.16f}));
    // The same Wears test fills the palette, so each piece drawn here has a coloured entry in its
    // look's row.
    for (int p = 0; p < static_cast<int>(HeadPiece::Count); ++p) {
      if (Wears(feature, static_cast<HeadPiece>(p))) AddPiece(*head, static_cast<HeadPiece>(p));
    }
    return head;
  }

  // The head further away: a rounded head, its eyes and its headwear with fewer sides.
  static std::shared_ptr<Mesh> CoarseHead(HeadFeature feature) {
    auto head = Named("head");
    Add(*head, Primitives::Icosphere(0.17f, 0), kSkin, At({}));
    for (float side : {-0.06f, 0.06f}) {
      // Quads face -z; turned round, they look the way the character walks.
      Add(*head, Primitives::Quad({0.04f, 0.05f}, kEyes), kPlain, At({side, 0.03f, 0.165f}, {0, 180, 0}));
    }
    for (int p = 0; p < static_cast<int>(HeadPiece::Count); ++p) {
      if (Wears(feature, static_cast<HeadPiece>(p))) AddCoarsePiece(*head, static_cast<HeadPiece>(p));
    }
    return head;
  }

  static std::shared_ptr<Mesh> Cheap(HeadFeature feature) {
    // Standing still, the width of a build of 1 (the object carries the build); a box for the legs,
    // one for the torso with the arms at its sides and one for the head: from the follow camera's
    // distance a character is a few pixels wide, and each triangle costs the software renderer a
    // whole block of pixels however few it covers.
    auto cheap = Named("character (far)");
    Add(*cheap, Primitives::Box({0.3f, 0.9f, 0.18f}, kTrousers), kPlain, At({0, 0.45f, 0}));
    Add(*cheap, Primitives::Box({0.72f, 0.58f, 0.26f}), kShirt, At({0, 1.26f, 0}));
    const Vector3 headAt{0, 1.7f, 0};
    Add(*cheap, Primitives::Box({0.3f, 0.3f, 0.3f}), kSkin, At(headAt));
    for (int p = 0; p < static_cast<int>(HeadPiece::Count); ++p) {
      if (Wears(feature, static_cast<HeadPiece>(p))) AddCheapPiece(*cheap, static_cast<HeadPiece>(p), headAt);
    }
    DropUndersides(*cheap);
    return cheap;
  }
};

// Built on the first call and kept until the program ends. All bodies use these meshes, so
// changing one would change every character that draws it.
const CharacterMeshes& Meshes() {
  static const CharacterMeshes meshes;
  return meshes;
}

engine::SceneObject* Part(const char* name, engine::Transform& parent, Vector3 localPosition) {
  engine::SceneObject* part = engine::SceneObject::Create(name, &parent);
  part->transform().set_localPosition(localPosition);
  return part;
}

template <class R = engine::MeshRenderer>
R* Draw(engine::SceneObject& on, const PartMeshes& meshes, const std::shared_ptr<engine::Material>& material) {
  auto* renderer = on.AddComponent<R>();
  renderer->set_mesh(meshes.full);
  renderer->set_coarseMesh(meshes.coarse);
  renderer->set_sharedMaterial(material);
  return renderer;
}

}  // namespace

void BuildCharacterModel(engine::SceneObject& root, const CharacterLook& look, int row,
                         const std::shared_ptr<engine::Material>& material) {
  const CharacterMeshes& m = Meshes();
  std::vector<engine::Handle<engine::Renderer>> parts;
  // The clips address the parts by these names and set the pelvis height around the same 0.92, so
  // names and height must change in both places.
  engine::SceneObject* pelvis = Part("Bip001", root.transform(), {0, 0.92f, 0});
  engine::SceneObject* hips = Part("Hips", pelvis->transform(), {});
  parts.emplace_back(Draw(*hips, m.hips, material));
  engine::SceneObject* spine = Part("Spine", pelvis->transform(), {0, 0.08f, 0});
  parts.emplace_back(Draw(*Part("Torso", spine->transform(), {}), m.torso, material));
  const auto feature = static_cast<size_t>(look.feature);
  parts.emplace_back(Draw(*Part("Head", spine->transform(), {0, 0.7f, 0}), m.heads[feature], material));
  // Arms and legs start at x = 0; ApplyCharacterLook moves them to their sides according to the
  // build.
  for (const char* arm : {"L_UpperArm", "R_UpperArm"}) {
    parts.emplace_back(Draw(*Part(arm, spine->transform(), {0, 0.46f, 0}), m.arm, material));
  }
  for (const char* leg : {"L_Thigh", "R_Thigh"}) {
    parts.emplace_back(Draw(*Part(leg, pelvis->transform(), {0, -0.06f, 0}), m.leg, material));
  }
  auto* group = Draw<engine::LodGroup>(*Part("Lod", root.transform(), {}), {m.cheaps[feature], nullptr}, material);
  group->detailDistance = kCharacterDetailDistance;
  group->fullDistance = kCharacterFullDistance;
  // Must come before ApplyCharacterLook, which reaches the parts' renderers through this list to
  // set their row.
  group->set_detail(std::move(parts));

  // Hangs from the root, not the spine, so neither the clips nor the build's scale moves it.
  Part("hud", root.transform(), {0, kHudHeight, 0});
  root.AddComponent<engine::BlobShadow>();
  ApplyCharacterLook(root, look, row);
}

bool ApplyCharacterLook(engine::SceneObject& root, const CharacterLook& look, int row) {
  engine::Transform& t = root.transform();
  engine::Transform* parts[] = {t.Find("Bip001/Hips"),
                                t.Find("Bip001/Spine/Torso"),
                                t.Find("Lod"),
                                t.Find("Bip001/Spine/L_UpperArm"),
                                t.Find("Bip001/Spine/R_UpperArm"),
                                t.Find("Bip001/L_Thigh"),
                                t.Find("Bip001/R_Thigh"),
                                t.Find("Bip001/Spine/Head")};
  auto* shadow = root.GetComponent<engine::BlobShadow>();
  for (engine::Transform* part : parts) {
    if (!part) return false;
  }
  auto* group = parts[2]->gameObject().GetComponent<engine::LodGroup>();
  auto* head = parts[7]->gameObject().GetComponent<engine::MeshRenderer>();
  if (!shadow || !group || !head) return false;
  const float w = look.build;
  for (int i = 0; i < 3; ++i) parts[i]->set_localScale({w, 1, 1});
  auto placeX = [](engine::Transform& part, float x) {
    Vector3 p = part.localPosition();
    part.set_localPosition({x, p.y, p.z});
  };
  placeX(*parts[3], -(0.25f * w + 0.04f));
  placeX(*parts[4], 0.25f * w + 0.04f);
  placeX(*parts[5], -0.1f * w);
  placeX(*parts[6], 0.1f * w);
  shadow->radius = 0.45f * w;
  const CharacterMeshes& m = Meshes();
  const auto feature = static_cast<size_t>(look.feature);
  head->set_mesh(m.heads[feature].full);
  head->set_coarseMesh(m.heads[feature].coarse);
  group->set_mesh(m.cheaps[feature]);
  group->paletteRow = row;
  for (const engine::Handle<engine::Renderer>& part : group->detail()) {
    if (engine::Renderer* r = part.get()) r->paletteRow = row;
  }
  return true;
}

// Arms and legs count twice because both sides draw the same mesh. Only the head varies by look,
// so the maximum is taken over heads.
int CharacterDetailTriangles() {
  const CharacterMeshes& m = Meshes();
  int head = 0;
  for (const PartMeshes& mesh : m.heads) head = std::max(head, mesh.full->triangleCount());
  return m.hips.full->triangleCount() + m.torso.full->triangleCount() + head +
         2 * (m.arm.full->triangleCount() + m.leg.full->triangleCount());
}

int CharacterCheapTriangles() {
  int most = 0;
  for (const auto& mesh : Meshes().cheaps) most = std::max(most, mesh->triangleCount());
  return most;
}

}  // namespace content
