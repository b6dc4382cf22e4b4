#include "content/characters/CharacterModel.h"

#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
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

// Darker or lighter, keeping the alpha.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
  return Matrix4x4::TRS(p, Quaternion::Euler(euler), scale);
}

std::shared_ptr<Mesh> Head(const CharacterLook& look) {
  auto head = std::make_shared<Mesh>();
  head->name = "head";
  head->Append(*Primitives::Icosphere(0.17f, 1, look.skin), At({0, 0, 0}));
  // Eyes, so the model reads as facing its direction of travel.
  Color eye = Color::FromBytes(0x20, 0x20, 0x20);
  head->Append(*Primitives::Box({0.04f, 0.05f, 0.02f}, eye), At({-0.06f, 0.03f, 0.16f}));
  head->Append(*Primitives::Box({0.04f, 0.05f, 0.02f}, eye), At({0.06f, 0.03f, 0.16f}));
  const Color h = look.hair;
  switch (look.feature) {
    case HeadFeature::ShortHair:
      head->Append(*Primitives::Icosphere(0.18f, 1, h), At({0, 0.05f, -0.02f}, {}, {1, 0.7f, 1}));
      break;
    case HeadFeature::LongHair:
      head->Append(*Primitives::Icosphere(0.185f, 1, h), At({0, 0.05f, -0.03f}, {}, {1, 0.75f, 1}));
      head->Append(*Primitives::Box({0.34f, 0.32f, 0.1f}, h), At({0, -0.12f, -0.13f}));
      break;
    case HeadFeature::Cap:
      head->Append(*Primitives::Cylinder(0.18f, 0.1f, 12, h), At({0, 0.12f, 0}));
      head->Append(*Primitives::Box({0.22f, 0.02f, 0.16f}, Shade(h, 0.85f)), At({0, 0.09f, 0.2f}));
      break;
    case HeadFeature::Beanie:
      head->Append(*Primitives::Icosphere(0.185f, 1, h), At({0, 0.07f, 0}, {}, {1, 0.8f, 1}));
      head->Append(*Primitives::Icosphere(0.05f, 1, h), At({0, 0.24f, 0}));
      break;
    case HeadFeature::TopHat:
      head->Append(*Primitives::Cylinder(0.25f, 0.02f, 14, h), At({0, 0.14f, 0}));
      head->Append(*Primitives::Cylinder(0.14f, 0.26f, 14, h), At({0, 0.28f, 0}));
      break;
    case HeadFeature::Helmet:
      head->Append(*Primitives::Icosphere(0.2f, 1, h), At({0, 0.06f, 0}, {}, {1, 0.85f, 1.05f}));
      head->Append(*Primitives::Box({0.3f, 0.03f, 0.08f}, Shade(h, 0.7f)), At({0, 0.0f, 0.19f}));
      break;
    case HeadFeature::Mohawk: head->Append(*Primitives::Box({0.06f, 0.16f, 0.3f}, h), At({0, 0.2f, 0})); break;
    case HeadFeature::Bun:
      head->Append(*Primitives::Icosphere(0.18f, 1, h), At({0, 0.05f, -0.02f}, {}, {1, 0.7f, 1}));
      head->Append(*Primitives::Icosphere(0.08f, 1, h), At({0, 0.16f, -0.14f}));
      break;
  }
  return head;
}

engine::SceneObject* Part(const char* name, engine::Transform& parent, Vector3 localPosition) {
  engine::SceneObject* part = engine::SceneObject::Create(name, &parent);
  part->transform().set_localPosition(localPosition);
  return part;
}

void Draw(engine::SceneObject& on, std::shared_ptr<Mesh> mesh, const std::shared_ptr<engine::Material>& material) {
  auto* renderer = on.AddComponent<engine::MeshRenderer>();
  renderer->set_mesh(std::move(mesh));
  renderer->set_sharedMaterial(material);
}

}  // namespace

void BuildCharacterModel(engine::SceneObject& root, const CharacterLook& look,
                         const std::shared_ptr<engine::Material>& material) {
  const float w = look.build;
  engine::SceneObject* pelvis = Part("Bip001", root.transform(), {0, 0.92f, 0});
  auto hips = Primitives::Box({0.34f * w, 0.18f, 0.22f}, look.trousers);
  Draw(*pelvis, hips, material);

  engine::SceneObject* spine = Part("Spine", pelvis->transform(), {0, 0.08f, 0});
  auto torso = std::make_shared<Mesh>();
  torso->name = "torso";
  torso->Append(*Primitives::Box({0.44f * w, 0.5f, 0.26f}, look.shirt), At({0, 0.26f, 0}));
  torso->Append(*Primitives::Box({0.16f, 0.06f, 0.02f}, Shade(look.shirt, 0.75f)), At({0, 0.44f, 0.135f}));  // collar
  engine::SceneObject* chest = Part("Torso", spine->transform(), {});
  Draw(*chest, torso, material);

  engine::SceneObject* head = Part("Head", spine->transform(), {0, 0.7f, 0});
  Draw(*head, Head(look), material);

  auto arm = std::make_shared<Mesh>();
  arm->name = "arm";
  arm->Append(*Primitives::Capsule(0.065f, 0.5f, 8, look.shirt), At({0, -0.22f, 0}));
  arm->Append(*Primitives::Icosphere(0.06f, 0, look.skin), At({0, -0.5f, 0}));
  for (float side : {-1.0f, 1.0f}) {
    engine::SceneObject* shoulder =
        Part(side < 0 ? "L_UpperArm" : "R_UpperArm", spine->transform(), {side * (0.25f * w + 0.04f), 0.46f, 0});
    Draw(*shoulder, arm, material);
  }

  auto leg = std::make_shared<Mesh>();
  leg->name = "leg";
  leg->Append(*Primitives::Capsule(0.085f, 0.82f, 8, look.trousers), At({0, -0.4f, 0}));
  leg->Append(*Primitives::Box({0.12f, 0.07f, 0.22f}, Color::FromBytes(0x2A, 0x22, 0x1C)), At({0, -0.82f, 0.04f}));
  for (float side : {-1.0f, 1.0f}) {
    engine::SceneObject* hip =
        Part(side < 0 ? "L_Thigh" : "R_Thigh", pelvis->transform(), {side * 0.1f * w, -0.06f, 0});
    Draw(*hip, leg, material);
  }

  Part("hud", root.transform(), {0, kHudHeight, 0});
  auto* shadow = root.AddComponent<engine::BlobShadow>();
  shadow->radius = 0.45f * w;
}

}  // namespace content
