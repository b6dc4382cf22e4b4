/*
 * Simulates particles on the CPU and writes one camera-facing quad instance for each. A step first
 * moves the live particles and removes the expired ones, then emits those that fell due within it,
 * each moved on by the time since its birth. Particles are stored in simulation space and turned
 * into world space for bounds and drawing. Emission can end well before playing does, because
 * playing lasts until the last particle has died.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

constexpr int kParticleLimit = 10000;
constexpr float kGravity = 9.81f;  // units/s^2
// A frame this long or longer (a stall) runs at most this many emission cycles.
constexpr int kMaxCyclesPerStep = 4;

const std::shared_ptr<Material>& DefaultMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>(Shader::Find(BuiltinShaders::kParticle), "Default-Particle");
  return material;
}

float CurveOrOne(const AnimationCurve& curve, float t) { return curve.empty() ? 1.0f : curve.Evaluate(t); }

}  // namespace

ParticleSystem::ParticleSystem() : rng_(static_cast<uint32_t>(serial())) { set_sharedMaterial(DefaultMaterial()); }

// Only the settings are copied: the copy starts stopped and without particles, and seeds its
// generator from its own serial instead of taking over the other's state.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other),
      sizeOverLifetime(other.sizeOverLifetime),
      alphaOverLifetime(other.alphaOverLifetime),
      main_(other.main_),
      emission_(other.emission_),
      shape_(other.shape_),
      rng_(static_cast<uint32_t>(serial())) {}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (main_.playOnAwake) {
    Clear();
    // Play returns early while both flags are set, so this one is cleared to force a fresh cycle.
    playing_ = false;
    Play();
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Calling this after emission has ended but while particles still live starts a new cycle and
// keeps those particles.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

// Works on a stopped system too, since Simulate moves live particles whatever the flags say.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(0);
}

void ParticleSystem::EmitOne(float age) {
  int limit = Mathf::Clamp(main_.maxParticles, 1, kParticleLimit);
  // At the limit the new particle is dropped; older ones are not replaced.
  if (static_cast<int>(particles_.size()) >= limit) return;
  Vector3 direction;
  switch (shape_.shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      // Uniform over the sphere: height uniform in [-1, 1], angle uniform around.
      float y = rng_.Range(shape_.shape == ParticleShape::Hemisphere ? 0.0f : -1.0f, 1.0f);
      // The radius of the unit sphere's slice at height y: y = 0.6 gives r = 0.8. The max keeps
      // rounding from putting a negative number under the root.
      float phi = rng_.Range(0.0f, 2 * Mathf::PI), r = std::sqrt(std::max(0.0f, 1 - y * y));
      direction = {r * std::cos(phi), y, r * std::sin(phi)};
      break;
    }
    case ParticleShape::Cone: {
      // Heights drawn evenly between cos(angle) and 1 cover the cone's cap evenly. An angle of 25
      // gives about 0.906 to 1, 0 gives straight up and 90 the whole upper hemisphere.
      float cosMax = std::cos(Mathf::Clamp(shape_.angle, 0.0f, 90.0f) * Mathf::Deg2Rad);
      float y = rng_.Range(cosMax, 1.0f);
      float phi = rng_.Range(0.0f, 2 * Mathf::PI), r = std::sqrt(std::max(0.0f, 1 - y * y));
      direction = {r * std::cos(phi), y, r * std::sin(phi)};
      break;
    }
  }
  float spread = Mathf::Clamp01(main_.startSpeedSpread);
  // A speed of 3 with a spread of 0.3 gives 2.1 to 3.9.
  float speed = main_.startSpeed * rng_.Range(1 - spread, 1 + spread);
  Vector3 position = direction * (std::max(0.0f, shape_.radius) * rng_.value());
  Vector3 velocity = direction * speed;
  if (main_.simulationSpace == ParticleSimulationSpace::World) {
    // World particles are converted once, at birth, so later moves of the object leave them
    // behind.
    position = transform().TransformPoint(position);
    velocity = transform().TransformDirection(velocity);
  }
  Particle p{position, velocity, 0, std::max(main_.startLifetime, 1e-3f), main_.startSize, main_.startColor};
  // Born inside the step: it has already lived the rest of it, so bursts look alike at any frame rate.
  Advance(p, age, Gravity());
  if (p.age < p.lifetime) particles_.push_back(p);
}

// In local space the world's downward pull is turned into the object's frame, so particles still
// fall straight down when the object is tilted.
Vector3 ParticleSystem::Gravity() const {
  Vector3 g{0, -kGravity * main_.gravityModifier, 0};
  return main_.simulationSpace == ParticleSimulationSpace::Local ? transform().InverseTransformDirection(g) : g;
}

// Exact for constant acceleration, so the step size does not change the path. From rest under a
// pull of -10, one step of 0.2 s and two of 0.1 s both end at -0.2.
void ParticleSystem::Advance(Particle& p, float dt, Vector3 gravity) {
  p.age += dt;
  p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
  p.velocity += gravity * dt;
}

void ParticleSystem::Simulate(float dt) {
  // Written this way round, the test rejects NaN as well as zero and negative steps.
  if (!(dt > 0)) return;
  Vector3 gravity = Gravity();
  for (Particle& p : particles_) Advance(p, dt, gravity);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float duration = std::max(main_.duration, 1e-3f);
    // Both times count from the start of the current cycle, and `to` may lie past its end. With a
    // duration of 1, a step from 0.9 to 1.2 covers 0.9 to 1 first, then 0 to 0.2 of the next
    // cycle.
    float from = cycleTime_, to = cycleTime_ + dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
      float end = std::min(to, duration);
      for (const Burst& b : emission_.bursts) {
        // The start is included and the end is not, so a burst on the border of two steps fires
        // once.
        if (b.time < from || b.time >= end) continue;
        for (int i = 0; i < b.count; ++i) EmitOne(to - b.time);
      }
      // The k-th particle of the rate is due when the running count crosses k.
      float rate = std::max(0.0f, emission_.rateOverTime);
      // The carry holds the fraction of a particle still owed. At 10 per second with 0.75 carried,
      // a span of 0.05 s reaches 1.25: one particle is due, born 0.025 s into the span, and 0.25
      // remains. At rate 0 the count stays below 1, so the division by rate never runs.
      float before = rateCarry_;
      rateCarry_ += rate * (end - from);
      int due = static_cast<int>(rateCarry_);
      for (int k = 1; k <= due; ++k) EmitOne(to - (from + (static_cast<float>(k) - before) / rate));
      rateCarry_ -= static_cast<float>(due);
      if (to < duration) {
        cycleTime_ = to;
        break;
      }
      if (!main_.loop) {
        emitting_ = false;
        cycleTime_ = duration;
        break;
      }
      from = 0;
      to -= duration;
      // Matters when the cycle limit ends the loop: time left beyond one duration is dropped, not
      // caught up later.
      cycleTime_ = std::min(to, duration);
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
  return main_.simulationSpace == ParticleSimulationSpace::Local ? transform().TransformPoint(p) : p;
}

Bounds ParticleSystem::bounds() const {
  Bounds b;
  b.center = transform().position();
  if (particles_.empty()) return b;
  // Starting from the first particle keeps the world origin out of the box.
  Vector3 lo = ToWorld(particles_[0].position), hi = lo;
  float largest = 0;
  for (const Particle& p : particles_) {
    Vector3 w = ToWorld(p.position);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
    largest = std::max(largest, p.size * CurveOrOne(sizeOverLifetime, p.age / p.lifetime));
  }
  Vector3 pad = Vector3::one() * (largest * 0.5f + 0.01f);
  return Bounds::FromMinMax(lo - pad, hi + pad);
}

void ParticleSystem::Collect(DrawList& list) const {
  if (particles_.empty()) return;
  Bounds b = bounds();
  if (!list.Visible(b)) return;
  // One instance is requested per particle, so the loop below must write exactly one for each,
  // with no skipping.
  InstanceData* out = list.AddMany(*this, DrawList::QuadMesh(), static_cast<uint32_t>(particles_.size()), b.center);
  Color tint = effectiveColor();
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float size = p.size * CurveOrOne(sizeOverLifetime, life);
    Color c = p.color * tint;
    c.a *= Mathf::Clamp01(CurveOrOne(alphaOverLifetime, life));
    *out++ = {Matrix4x4::TRS(ToWorld(p.position), list.cameraRotation(), {size, size, size}), c};
  }
}

}  // namespace engine
