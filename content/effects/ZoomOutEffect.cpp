/*
 * Builds a template whose single child, a ring of thin boxes, is scaled up by an animation clip
 * and then collapsed to nothing. Build makes the mesh, a translucent material, the clip and the
 * animator state; ZoomOutEffect registers it, loads it and returns its animator. The child is at
 * zero scale before the clip starts and again when it ends, so the lines show only while it plays.
 */
#include "content/effects/ZoomOutEffect.h"

#include <numbers>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "game/app/PathE.h"

namespace content {

namespace {

constexpr int kLines = 18;
constexpr float kDistance = 2;        // units in front of the camera
constexpr float kInnerRadius = 0.3f;  // units at that distance, inside the narrow side of the view
constexpr float kLineLength = 0.1f;
constexpr float kDuration = 0.45f;  // s from the centre to well past the edges
constexpr float kStartScale = 0.9f;
constexpr float kEndScale = 2.6f;

std::shared_ptr<engine::Mesh> SpeedLines() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "speed lines";
  for (int i = 0; i < kLines; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kLines;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    // The line's middle sits on the circle and the line is turned by the same angle. The 18 lines
    // are 20 degrees apart, each reaching from radius 0.25 to 0.35 before scaling.
    const engine::Vector3 at(std::cos(radians) * kInnerRadius, std::sin(radians) * kInnerRadius, 0);
    // Each line points away from the centre.
    mesh->Append(*engine::Primitives::Box({kLineLength, 0.008f, 0.001f}, engine::Color::white()),
                 engine::Matrix4x4::TRS(at, engine::Quaternion::Euler(0, 0, degrees), engine::Vector3::one()));
  }
  return mesh;
}

void Build(engine::SceneObject& root) {
  // The offset is local, so the effect lies in front of the camera only when parented to it.
  root.transform().set_localPosition({0, 0, kDistance});
  engine::SceneObject* lines = engine::SceneObject::Create("Lines", &root.transform());
  lines->transform().set_localScale(engine::Vector3::zero());  // hidden until played
  auto* renderer = lines->AddComponent<engine::MeshRenderer>();
  renderer->set_mesh(SpeedLines());
  auto material =
      std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kUnlitTransparent), "ZoomOut");
  material->set_color(engine::Color(1, 1, 1, 0.4f));
  renderer->set_sharedMaterial(material);

  // Out from the centre, then gone in one frame once past the edges.
  const float slope = (kEndScale - kStartScale) / kDuration;
  const float vanish = 0.01f;
  // The ring's radius grows from 0.27 to 0.78 units in 0.45 s, then drops to zero within 0.01 s.
  // The steep tangents keep that drop straight as well.
  engine::AnimationCurve scale({{0, kStartScale, slope, slope},
                                {kDuration, kEndScale, slope, -kEndScale / vanish},
                                {kDuration + vanish, 0, -kEndScale / vanish, 0}});
  auto clip = std::make_shared<engine::AnimationClip>("Effect", engine::WrapMode::Once);
  for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY,
                    engine::AnimatedProperty::LocalScaleZ}) {
    // The path must match the child's name given above, or the curve finds nothing to scale.
    clip->SetCurve("Lines", axis, scale);
  }
  root.AddComponent<engine::Animator>()->AddState("Effect", clip);
}

}  // namespace

engine::Animator* ZoomOutEffect() {
  const std::string path = game::PathE::toEffectDir("ZoomOut");
  engine::Resources::RegisterTemplate(path, Build);
  engine::SceneObject* effect = engine::Resources::Load(path);
  return effect ? effect->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace content
