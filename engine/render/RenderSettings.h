#pragma once
// Scene-wide look: sky and ambient colours, distance fog, and the sun used when no light exists.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct RenderSettings {
  // What cameras clearing to the sky show, and what fog fades into.
  static inline Color skyColor{0.58f, 0.77f, 0.93f, 1};
  // Ambient light from above and from below; surfaces blend the two by how much they face up.
  static inline Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1};
  static inline Color ambientGroundColor{0.35f, 0.32f, 0.3f, 1};
  static inline bool fog = true;
  static inline Color fogColor{0.58f, 0.77f, 0.93f, 1};
  static inline float fogStartDistance = 40;  // world units from the camera, >= 0
  static inline float fogEndDistance = 140;   // world units, fully fogged; <= start turns fog off
  // Direction the default sun shines along (used when there is no Light), normalised on use.
  static inline Vector3 defaultSunDirection{-0.35f, -0.8f, 0.45f};

  // Back to the values above (tests change them).
  static void Reset();
};

}  // namespace engine
