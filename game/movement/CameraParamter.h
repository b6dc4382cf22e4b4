#pragma once
// A follow-camera framing that can be saved and put back (the skin shop swaps its own in).

namespace game {

struct CameraParamter {
  float zoom = 10;          // units from the target
  float yaw = 150;          // degrees about world up
  float pitch = 45;         // degrees; the rig is above its target only when this is negative
  float acceleration = 10;  // units/s²
  float speed = 60;         // units/s
  float angleSpeed = 120;   // degrees/s
};

}  // namespace game
