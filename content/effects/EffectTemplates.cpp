/*
 * Builds the crown and three particle bursts in code, registers them as templates and stores them
 * in the effect generator together with their times. The crown is a single mesh with a hop clip,
 * and the components that replay the hop sit on the same object. The bursts share one routine and
 * one material and differ in count, speed, size, lifetime and cone angle. The markers and the
 * shield are set up from here too, so one call to SetUpEffects equips the generator.
 */
#include "content/effects/EffectTemplates.h"

#include "content/effects/BuffEffects.h"
#include "content/effects/CrownHop.h"
#include "content/effects/MarkerTemplates.h"
#include "engine/anim/Animation.h"
#include "game/presentation/AnimatorEventManager.h"
#include "game/presentation/TriggerEvent.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "game/app/PathE.h"
#include "game/presentation/EffectGenerator.h"

namespace content {

namespace {

using engine::Color;
using engine::ParticleSystem;

std::shared_ptr<engine::Material> ParticleMaterial() {
  // Created at the first burst and shared by the later ones, so a change to it shows in all three.
  static auto material =
      std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kParticle), "Particles");
  return material;
}

// A one-shot burst of `count` particles; the generator tints it with the crowd's colour.
void Burst(engine::SceneObject& root, int count, float speed, float size, float lifetime, float upAngle) {
  auto* particles = root.AddComponent<ParticleSystem>();
  particles->set_sharedMaterial(ParticleMaterial());
  auto& main = particles->main();
  main.duration = lifetime;
  main.startLifetime = lifetime;
  main.startSpeed = speed;
  main.startSize = size;
  main.gravityModifier = 0.35f;
  // The cap equals the burst, which gives off its whole count at time 0; a larger burst needs a
  // larger cap.
  main.maxParticles = count;
  main.simulationSpace = engine::ParticleSimulationSpace::World;
  particles->emission().bursts = {{0, count}};
  particles->shape().shape = engine::ParticleShape::Cone;
  particles->shape().angle = upAngle;
  particles->shape().radius = 0.15f;
  // Particles swell from 0.4 to full size in the first fifth of their life, then shrink to 0.2.
  // The fade starts at half of life, which is 0.35 s for a lifetime of 0.7 s.
  particles->sizeOverLifetime = engine::AnimationCurve({{0, 0.4f, 4, 4}, {0.2f, 1, 0, 0}, {1, 0.2f, -1, -1}});
  particles->alphaOverLifetime = engine::AnimationCurve::Linear(0.5f, 1, 1, 0);
}

void Crown(engine::SceneObject& root) {
  const Color gold = Color::FromBytes(0xFF, 0xC8, 0x2E);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "crown";
  mesh->Append(*engine::Primitives::Cylinder(0.3f, 0.16f, 16, gold));
  // Five spikes 72 degrees apart, each turned by its own angle so that its thin side points
  // outwards, with a red ball 0.12 above the spike's centre. Everything is appended to one mesh,
  // so a single renderer draws the crown.
  for (int i = 0; i < 5; ++i) {
    float a = i * 72.0f;
    engine::Vector3 at = engine::Quaternion::Euler(0, a, 0) * engine::Vector3(0, 0.16f, 0.26f);
    mesh->Append(*engine::Primitives::Box({0.09f, 0.2f, 0.05f}, gold),
                 engine::Matrix4x4::TRS(at, engine::Quaternion::Euler(0, a, 0), engine::Vector3::one()));
    mesh->Append(*engine::Primitives::Icosphere(0.05f, 0, Color::FromBytes(0xE0, 0x30, 0x40)),
                 engine::Matrix4x4::Translate(at + engine::Vector3(0, 0.12f, 0)));
  }
  auto* renderer = root.AddComponent<engine::MeshRenderer>();
  renderer->set_mesh(mesh);
  renderer->set_sharedMaterial(
      std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kLit), "Crown"));
  // A small hop with a squash as it lands: enough to catch the eye on the leading crowd, no more.
  auto hop = std::make_shared<engine::AnimationClip>(CrownHop::kClip, engine::WrapMode::Once);
  // The empty path animates the crown's own object. It peaks at 0.12 after 0.16 s, is down at 0.32
  // s and then rests while the scale curve squashes it to 0.88 and back. Both curves end on their
  // starting values, so a repeated hop begins without a jump.
  hop->SetCurve("", engine::AnimatedProperty::LocalPositionY,
                engine::AnimationCurve({{0, 0, 0, 0}, {0.16f, 0.12f, 0, 0}, {0.32f, 0, -1.2f, 0}, {0.45f, 0, 0, 0}}));
  hop->SetCurve("", engine::AnimatedProperty::LocalScaleY,
                engine::AnimationCurve({{0, 1, 0, 0}, {0.32f, 1, 0, 0}, {0.38f, 0.88f, 0, 0}, {0.45f, 1, 0, 0}}));
  // Set at the time of both curves' last keys; if the clip's length changes, move this with it.
  hop->AddEvent(0.45f, CrownHop::kLanded);
  auto* animation = root.AddComponent<engine::Animation>();
  // The clip must not start by itself: CrownHop sets the wait before the first hop and the rest
  // between hops.
  animation->playAutomatically = false;
  animation->AddClip(hop, CrownHop::kClip);
  root.AddComponent<game::AnimatorEventManager>();
  root.AddComponent<game::TriggerEvent>();
  root.AddComponent<CrownHop>();
}

engine::SceneObject* Template(const std::string& name, std::function<void(engine::SceneObject&)> build) {
  std::string path = game::PathE::toEffectDir(name);
  engine::Resources::RegisterTemplate(path, std::move(build));
  return engine::Resources::Load(path);
}

}  // namespace

void SetUpEffects(game::EffectGenerator& generator) {
  generator.crown = Template("Crown", Crown);
  SetUpMarkers(generator);
  SetUpShieldEffect(generator);
  generator.infectEffect = Template("Infect", [](engine::SceneObject& r) { Burst(r, 14, 3.2f, 0.22f, 0.7f, 40); });
  generator.numEffect = Template("Num", [](engine::SceneObject& r) { Burst(r, 6, 2.2f, 0.18f, 0.6f, 15); });
  generator.leaderNumEffect = Template("LeaderNum", [](engine::SceneObject& r) { Burst(r, 28, 4.5f, 0.3f, 0.9f, 30); });
  // Each time exceeds the lifetime of its burst's particles: 1.0 against 0.7, 0.8 against 0.6 and
  // 1.2 against 0.9 s. Keep that margin when a lifetime above changes.
  generator._infectTime = 1.0f;
  generator._numTime = 0.8f;
  generator._leaderNumTime = 1.2f;
}

}  // namespace content
