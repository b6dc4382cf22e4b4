#pragma once
// A soft round shadow on the ground under its object: cheap enough for every character at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class BlobShadow : public Component {
  THRONG_COMPONENT(BlobShadow)
 public:
  BlobShadow() = default;
  BlobShadow(const BlobShadow& other)
      : Component(other), radius(other.radius), strength(other.strength), groundHeight(other.groundHeight) {}
  ~BlobShadow() override;

  float radius = 0.45f;    // world units, > 0
  float strength = 0.45f;  // darkness at the centre, 0..1
  float groundHeight = 0;  // world height of the ground the shadow lies on

  static const std::vector<BlobShadow*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  size_t slot_ = SIZE_MAX;
};

}  // namespace engine
