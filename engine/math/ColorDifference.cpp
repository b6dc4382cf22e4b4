/*
 * Measures how different two colours look by decoding sRGB channels to linear light, turning those
 * into Lab by way of XYZ, and applying CIEDE2000 to the Lab pair. The Color overload feeds ToLab
 * into the Lab overload; alpha plays no part. No function keeps state between calls.
 */
#include "engine/math/ColorDifference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

double LinearFromSrgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double SrgbFromLinear(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

Lab ToLab(const Color& c) {
  double r = LinearFromSrgb(c.r), g = LinearFromSrgb(c.g), b = LinearFromSrgb(c.b);
  // Each row's weights add up to its divisor (about 1 for y), so white gives l near 100 with a and
  // b near 0.
  double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE2000(const Lab& p, const Lab& q) {
  constexpr double kPi = std::numbers::pi;
  auto rad = [](double deg) { return deg * kPi / 180; };
  auto deg = [](double r) { return r * 180 / kPi; };
  double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  // Falls from 0.5 for greys towards 0 for vivid colours, so a is stretched most at low chroma.
  double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
  double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1 = c1 == 0 ? 0 : hue(p.b, a1), h2 = c2 == 0 ? 0 : hue(q.b, a2);
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    // Goes the short way round the hue circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dL = q.l - p.l, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  double lBar = (p.l + q.l) / 2, cBarP = (c1 + c2) / 2;
  // A grey's hue counts as 0, so this sum is the other colour's hue. Otherwise the mean lies on
  // the short arc: 350 and 10 give 0, not 180.
  double hBar = h1 + h2;
  if (c1 * c2 != 0) {
    hBar = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
  }
  double t = 1 - 0.17 * std::cos(rad(hBar - 30)) + 0.24 * std::cos(rad(2 * hBar)) + 0.32 * std::cos(rad(3 * hBar + 6)) -
             0.20 * std::cos(rad(4 * hBar - 63));
  double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
  double rC = 2 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
  double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
  double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
  double rT = -std::sin(rad(2 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

double DeltaE2000(const Color& p, const Color& q) { return DeltaE2000(ToLab(p), ToLab(q)); }

}  // namespace engine
