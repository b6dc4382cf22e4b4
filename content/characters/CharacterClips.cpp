#include "content/characters/CharacterClips.h"

#include "engine/anim/AnimationClip.h"
#include "engine/math/Mathf.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

// One period of amplitude * sin(2 pi t / period + phase) as five Hermite keys: close to a sine and
// seamless when it loops.
AnimationCurve Swing(float amplitude, float period, float phaseQuarter = 0, float offset = 0) {
  const float slope = amplitude * 2 * engine::Mathf::PI / period;
  const float values[] = {0, amplitude, 0, -amplitude};
  const float slopes[] = {slope, 0, -slope, 0};
  std::vector<engine::Keyframe> keys;
  for (int k = 0; k <= 4; ++k) {
    int q = (k + static_cast<int>(phaseQuarter)) % 4;
    keys.push_back({period * k / 4, offset + values[q], slopes[q], slopes[q]});
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve Hold(float value) { return AnimationCurve::Linear(0, value, 1, value); }

// Every clip drives the same set of properties, so switching clips never leaves a limb where the
// previous clip last put it.
std::shared_ptr<engine::AnimationClip> Gait(const char* name, float period, float legs, float arms, float lean,
                                            float bounce) {
  auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop);
  clip->SetCurve("Bip001/L_Thigh", AnimatedProperty::LocalEulerX, Swing(legs, period));
  clip->SetCurve("Bip001/R_Thigh", AnimatedProperty::LocalEulerX, Swing(legs, period, 2));
  clip->SetCurve("Bip001/Spine/L_UpperArm", AnimatedProperty::LocalEulerX, Swing(arms, period, 2));
  clip->SetCurve("Bip001/Spine/R_UpperArm", AnimatedProperty::LocalEulerX, Swing(arms, period));
  clip->SetCurve("Bip001/Spine", AnimatedProperty::LocalEulerX, AnimationCurve::Linear(0, lean, period, lean));
  // Two bounces per stride: one for each foot.
  clip->SetCurve("Bip001", AnimatedProperty::LocalPositionY, Swing(bounce, period / 2, 1, 0.92f));
  clip->SetCurve("Bip001/Spine", AnimatedProperty::LocalScaleY, Hold(1));
  clip->SetCurve("Bip001/Spine/L_UpperArm", AnimatedProperty::LocalEulerZ, Hold(-4));
  clip->SetCurve("Bip001/Spine/R_UpperArm", AnimatedProperty::LocalEulerZ, Hold(4));
  // A foot lands as its thigh swings furthest forward: the left at a quarter stride, the right at three.
  clip->AddEvent(period / 4, "footstep");
  clip->AddEvent(period * 3 / 4, "footstep");
  return clip;
}

std::shared_ptr<engine::AnimationClip> Idle() {
  auto clip = std::make_shared<engine::AnimationClip>("idle", engine::WrapMode::Loop);
  clip->SetCurve("Bip001/Spine", AnimatedProperty::LocalScaleY, Swing(0.025f, 2.6f, 0, 1));
  clip->SetCurve("Bip001/Spine/L_UpperArm", AnimatedProperty::LocalEulerZ, Swing(2, 2.6f, 0, -4));
  clip->SetCurve("Bip001/Spine/R_UpperArm", AnimatedProperty::LocalEulerZ, Swing(-2, 2.6f, 0, 4));
  for (const char* limb : {"Bip001/L_Thigh", "Bip001/R_Thigh", "Bip001/Spine/L_UpperArm", "Bip001/Spine/R_UpperArm"}) {
    clip->SetCurve(limb, AnimatedProperty::LocalEulerX, Hold(0));
  }
  clip->SetCurve("Bip001/Spine", AnimatedProperty::LocalEulerX, Hold(0));
  clip->SetCurve("Bip001", AnimatedProperty::LocalPositionY, Hold(0.92f));
  return clip;
}

}  // namespace

const std::vector<std::shared_ptr<engine::AnimationClip>>& CharacterClips() {
  static const std::vector<std::shared_ptr<engine::AnimationClip>> clips = {
      Idle(), Gait("walk", 1.1f, 22, 18, 3, 0.02f), Gait("run", 0.62f, 42, 38, 10, 0.05f)};
  return clips;
}

}  // namespace content
