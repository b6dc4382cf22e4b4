/*
 * Builds flat floor rings and spark emitters in code and turns them into effect templates for the
 * speed boost, the magnet and the start shield. Each setup function passes a builder to Template,
 * which registers it under an effect path, loads it and returns the object that is stored in the
 * buff or the generator. The rings share one material and the sparks another; both are created on
 * first use and kept for the run. The magnet's range is read once, during setup, so it has to hold
 * its final value by then.
 */
#include "content/effects/BuffEffects.h"

#include <cmath>
#include <numbers>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/app/PathE.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/presentation/EffectGenerator.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

constexpr float kGroundLift = 0.06f;  // units above the floor: clear of the ground's own faces
constexpr int kRingSegments = 64;

// A flat band on the floor from `inner` to `outer`, fading out towards its inner edge.
std::shared_ptr<engine::Mesh> Ring(float inner, float outer, Color color) {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;
  // Same colour with zero alpha, so the blend across the band changes opacity and not hue.
  Color faded = color;
  faded.a = 0;
  // Runs one step past the last segment: 65 inner and outer pairs, where the last pair repeats the
  // first position to close the circle. The break keeps that pair from starting a segment of its
  // own, which would index vertices that do not exist.
  for (int i = 0; i <= kRingSegments; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
    Vector3 dir{std::sin(a), 0, std::cos(a)};
    vertices.push_back(dir * inner + Vector3{0, kGroundLift, 0});
    vertices.push_back(dir * outer + Vector3{0, kGroundLift, 0});
    colors.push_back(faded);
    colors.push_back(color);
    if (i == kRingSegments) break;
    uint32_t k = static_cast<uint32_t>(2 * i);
    // k and k + 1 are this step's inner and outer vertices, k + 2 and k + 3 the next step's. Both
    // triangles wind the same way, with their normals upwards. The last segment, i = 63, starts at
    // k = 126 and ends at vertex 129, the final one.
    triangles.insert(triangles.end(), {k, k + 1, k + 2, k + 2, k + 1, k + 3});
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices(std::move(vertices));
  mesh->set_colors(std::move(colors));
  mesh->set_triangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

void AddRing(engine::SceneObject& root, const char* name, float inner, float outer, Color color) {
  engine::SceneObject* ring = engine::SceneObject::Create(name, &root.transform());
  auto* renderer = ring->AddComponent<engine::MeshRenderer>();
  auto mesh = Ring(inner, outer, color);
  mesh->name = name;
  renderer->set_mesh(mesh);
  // One material serves every ring because the colours are stored in the vertices; changing it
  // would change the rings of all the effects here.
  static auto material =
      std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kUnlitTransparent), "BuffRing");
  renderer->set_sharedMaterial(material);
}

std::shared_ptr<engine::Material> ParticleMaterial() {
  static auto material =
      std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kParticle), "BuffParticles");
  return material;
}

// Sparks given off for as long as the effect is shown.
void AddSparks(engine::SceneObject& root, float radius, float rate, float speed, float size, Color color,
               engine::ParticleSimulationSpace space) {
  auto* particles = root.AddComponent<engine::ParticleSystem>();
  particles->set_sharedMaterial(ParticleMaterial());
  auto& main = particles->main();
  main.duration = 1;
  main.loop = true;
  main.startLifetime = 0.6f;
  main.startSpeed = speed;
  main.startSize = size;
  main.startColor = color;
  main.maxParticles = 120;
  main.simulationSpace = space;
  // Rate times lifetime gives the number alive at once: 45 a second for 0.6 s is 27, well under
  // the cap of 120. Raise the cap if a higher rate or a longer lifetime goes past it.
  particles->emission().rateOverTime = rate;
  particles->shape().shape = engine::ParticleShape::Hemisphere;
  particles->shape().radius = radius;
  particles->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
  particles->alphaOverLifetime = engine::AnimationCurve::Linear(0, 0.9f, 1, 0);
}

engine::SceneObject* Template(const std::string& name, std::function<void(engine::SceneObject&)> build) {
  std::string path = game::PathE::toEffectDir(name);
  // Registered first, since the load on the next line asks for this same path.
  engine::Resources::RegisterTemplate(path, std::move(build));
  return engine::Resources::Load(path);
}

}  // namespace

void SetUpBuffEffects(game::SpeedBuff& speed, game::MagneticBuff& magnet) {
  // World-space sparks stay where they were given off: a running leader leaves a trail.
  speed.effectTemplate = Template("SpeedTrail", [](engine::SceneObject& root) {
    AddRing(root, "Glow", 0.4f, 1.3f, Color::FromBytes(0xFF, 0xB0, 0x20, 0xB0));
    AddSparks(root, 0.7f, 45, 0.8f, 0.38f, Color::FromBytes(0xFF, 0xD0, 0x40), engine::ParticleSimulationSpace::World);
  });
  // A range of zero or less falls back to 1, so the rings still get positive radii. The value is
  // captured by copy because the builder outlives this local.
  float range = magnet.range > 0 ? magnet.range : 1;
  magnet.effectTemplate = Template("MagnetRing", [range](engine::SceneObject& root) {
    // With a range of 4 the outer band spans 3.55 to 4, ending exactly at the pull's reach, and
    // the inner one 1.8 to 2.1.
    AddRing(root, "Reach", range - 0.45f, range, Color::FromBytes(0x4F, 0x9D, 0xFF, 0xC0));
    AddRing(root, "Inner", range * 0.45f, range * 0.45f + 0.3f, Color::FromBytes(0x9F, 0x7B, 0xFF, 0x90));
    AddSparks(root, 1.0f, 20, 1.6f, 0.3f, Color::FromBytes(0x7F, 0xC0, 0xFF), engine::ParticleSimulationSpace::Local);
  });
}

void SetUpShieldEffect(game::EffectGenerator& generator) {
  generator.shield = Template("Shield", [](engine::SceneObject& root) {
    // The two bands meet at radius 1.5: the glow is strongest there, just where the edge band
    // starts from nothing and grows towards 2.0.
    AddRing(root, "Edge", 1.5f, 2.0f, Color::FromBytes(0x1E, 0xC8, 0xFF, 0xF0));
    AddRing(root, "Glow", 0.8f, 1.5f, Color::FromBytes(0x7F, 0xE4, 0xFF, 0x80));
    AddSparks(root, 1.8f, 36, 2.4f, 0.3f, Color::FromBytes(0xB0, 0xF4, 0xFF), engine::ParticleSimulationSpace::Local);
  });
}

}  // namespace content
