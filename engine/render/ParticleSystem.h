#pragma once
// A small particle effect: bursts and a steady rate of camera-facing sprites that fly out, fall,
// grow or shrink and fade over their life, simulated on the game clock and drawn in one batch.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Hemisphere, Cone };

class ParticleSystem : public Renderer {
  THRONG_COMPONENT(ParticleSystem)
 public:
  struct MainModule {
    float duration = 1;                 // s, > 0: one emission cycle
    bool loop = false;                  // start a new cycle when one ends
    float startLifetime = 1;            // s, > 0
    float startSpeed = 3;               // world units/s along the emission direction
    float startSpeedSpread = 0.3f;      // 0..1: each particle's speed varies by up to this fraction
    float startSize = 0.3f;             // world units, diameter
    Color startColor = Color::white();  // colour of particles emitted from now on
    float gravityModifier = 0;          // multiples of 9.81 units/s^2 downwards
    int maxParticles = 200;             // 1..10000 alive at once
    bool playOnAwake = true;            // restart each time the object becomes active
    // Local: particles move with the object (an effect bound to a bone); World: they stay behind.
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  };
  struct Burst {
    float time = 0;  // s into the cycle
    int count = 10;  // particles, >= 0
  };
  struct EmissionModule {
    float rateOverTime = 0;  // particles/s, >= 0
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.1f;  // world units: particles start within this distance of the centre
    float angle = 25;     // degrees from the object's up axis, for Cone (0..90)
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  // Multipliers over a particle's life (time 0..1); an empty curve means 1 throughout.
  AnimationCurve sizeOverLifetime;
  AnimationCurve alphaOverLifetime;

  // Starts a cycle unless already playing; particles appear from the next simulation step on.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Adds `count` particles now (within maxParticles).
  void Emit(int count);
  // Advances by `seconds` (Update does this with the frame time).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return !particles_.empty() || emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }

  Bounds bounds() const override;
  void Collect(DrawList& list) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
  };
  // `age`: seconds of the current step it has already lived.
  void EmitOne(float age);
  Vector3 Gravity() const;
  static void Advance(Particle& p, float dt, Vector3 gravity);
  Vector3 ToWorld(Vector3 p) const;

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  Rng rng_;
};

}  // namespace engine
