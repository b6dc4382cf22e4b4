/*
 * Works out an ideal pose behind the target and moves the rig part of the way there each frame, or
 * all the way when the animation is skipped. Without a target the rig stays where it is.
 */
#include "game/movement/CameraControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace game {

engine::Camera* CameraControl::Main() {
  if (!main) main = gameObject().GetComponent<engine::Camera>();
  return main.get();
}

void CameraControl::SetParamter(const CameraParamter& p) {
  speed = p.speed;
  angleSpeed = p.angleSpeed;
  zoom = p.zoom;
  yaw = p.yaw;
  pitch = p.pitch;
  acceleration = p.acceleration;
}

CameraParamter CameraControl::GetParamter() const { return {zoom, yaw, pitch, acceleration, speed, angleSpeed}; }

void CameraControl::IdealPose(engine::Vector3& position, engine::Quaternion& rotation) const {
  rotation = engine::Quaternion::Euler(-pitch, yaw, 0);
  // Callers check the target first. With pitch -45 and zoom 10 the rig sits about 7.07 units above
  // the target and 7.07 behind it.
  position = target->transform().position() + (rotation * engine::Vector3::back()) * zoom;
}

void CameraControl::SkipAnimation() {
  if (!target) return;
  engine::Vector3 p;
  engine::Quaternion r;
  IdealPose(p, r);
  transform().SetPositionAndRotation(p, r);
}

void CameraControl::LateUpdate() {
  if (!target) return;
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  engine::Vector3 ideal;
  engine::Quaternion rotation;
  IdealPose(ideal, rotation);
  float v = engine::Mathf::Clamp(lastSpeed + acceleration * dt, 0.0f, speed);
  engine::Vector3 current = transform().position();
  engine::Vector3 next = engine::Vector3::MoveTowards(current, ideal, v * dt);
  // Measured from the real move, so a rig that has caught up ramps from the speed it actually
  // kept. From 6 units/s, with acceleration 10 and a dt of 0.02, the next cap is 6.2.
  lastSpeed = (next - current).magnitude() / dt;
  transform().set_position(next);
  transform().set_rotation(engine::Quaternion::RotateTowards(transform().rotation(), rotation, angleSpeed * dt));
}

}  // namespace game
