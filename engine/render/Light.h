#pragma once
// The directional light (the sun): shines along its object's forward axis.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Light : public Component {
  THRONG_COMPONENT(Light)
 public:
  Light() = default;
  Light(const Light& other) : Component(other), color(other.color), intensity(other.intensity) {}
  ~Light() override;

  Color color = Color::white();
  float intensity = 1;  // multiplier of color, 0..8

  // The first enabled light, or nullptr (the renderer then uses a default sun).
  static Light* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
