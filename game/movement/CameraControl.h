#pragma once
// The follow camera: a rig that keeps a fixed yaw and pitch and a distance from its target, moving
// there with a capped, accelerating speed and turning at a capped angular speed.

#include "game/app/MonoSingleton.h"
#include "game/movement/CameraParamter.h"

namespace engine {
class Camera;
}

namespace game {

class CameraControl : public MonoSingleton<CameraControl> {
  THRONG_COMPONENT(CameraControl)
 public:
  engine::Handle<engine::SceneObject> target;  // what the rig follows (the player's leader)
  float zoom = 10;
  float yaw = 150;
  float pitch = 45;
  float acceleration = 10;
  float speed = 60;
  float angleSpeed = 120;

  engine::SceneObject* Target() const { return target.get(); }
  void SetTarget(engine::SceneObject* value) { target = value; }
  // The camera on the rig's own object, found once.
  engine::Camera* Main();
  float ZoomValue() const { return zoom; }

  void SetParamter(const CameraParamter& p);
  CameraParamter GetParamter() const;
  // Jumps to the ideal place and orientation at once.
  void SkipAnimation();

 protected:
  void OnEnable() override { lastSpeed = 0; }
  void LateUpdate() override;

 private:
  void IdealPose(engine::Vector3& position, engine::Quaternion& rotation) const;

  float lastSpeed = 0;  // units/s measured over the previous frame
  engine::Handle<engine::Camera> main;
};

}  // namespace game
