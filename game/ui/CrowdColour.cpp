#include "game/ui/CrowdColour.h"

#include <algorithm>
#include <cmath>

#include "game/roster/GameConfig.h"

namespace game {

namespace {

// The dark ink: the interface's own navy, not pure black.
constexpr engine::Color kDarkInk(0.07f, 0.09f, 0.16f, 1);

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
float RelativeLuminance(engine::Color c) {
  auto linear = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

engine::Color CrowdColour(int resID) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return engine::Color::white();
  auto found = config->ResCfg().find(resID);
  return found == config->ResCfg().end() ? engine::Color::white() : found->second.color;
}

engine::Color OutlineFor(engine::Color c) {
  // Pure green gives 0.7152 and a dark outline, pure red 0.2126 and a light one.
  float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance < 0.5f ? engine::Color(1, 1, 1, 0.95f) : engine::Color(0.04f, 0.06f, 0.12f, 1);
}

float ContrastRatio(engine::Color a, engine::Color b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color InkOn(engine::Color background) {
  // The rows' texts are large and bold, for which 3 : 1 reads; white is the look, kept wherever it does.
  constexpr float kLargeTextContrast = 3;
  const engine::Color white = engine::Color::white();
  return ContrastRatio(white, background) >= kLargeTextContrast ? white : kDarkInk;
}

}  // namespace game
