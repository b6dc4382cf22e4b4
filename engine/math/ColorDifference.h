#pragma once
// How far apart two colours look to a viewer: CIEDE2000 over CIE Lab (sRGB, D65).

#include "engine/math/Color.h"

namespace engine {

struct Lab {
  double l = 0, a = 0, b = 0;
};

// The gamma-encoded sRGB channel `c` (0 to 1) as linear light, and back (clamped to 0 to 1).
double LinearFromSrgb(double c);
double SrgbFromLinear(double v);

Lab ToLab(const Color& c);
// ΔE00: about 1 is a just-noticeable difference, 2 to 10 "similar", over 30 or so clearly different.
double DeltaE2000(const Lab& p, const Lab& q);
double DeltaE2000(const Color& p, const Color& q);

}  // namespace engine
