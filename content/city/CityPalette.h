#pragma once
// The colours of the ground the crowds walk on: low in saturation, so no part of the city is
// mistaken for a crowd's colour (a test measures the difference against the resource table).

#include <array>

#include "engine/math/Color.h"

namespace content {

struct CityPalette {
  static constexpr engine::Color kAsphalt{0.27f, 0.28f, 0.3f};
  static constexpr engine::Color kMarking{0.78f, 0.77f, 0.72f};
  static constexpr engine::Color kPavement{0.56f, 0.55f, 0.52f};
  static constexpr engine::Color kKerb{0.7f, 0.69f, 0.66f};
  static constexpr engine::Color kTileLight{0.68f, 0.64f, 0.58f};
  static constexpr engine::Color kTileDark{0.58f, 0.54f, 0.5f};
  static constexpr engine::Color kGrass{0.42f, 0.54f, 0.29f};
  static constexpr engine::Color kGravel{0.64f, 0.6f, 0.53f};
  // Sky and fog: the far city fades into it, so it stands behind every crowd at the top of the view.
  static constexpr engine::Color kHaze{0.8f, 0.84f, 0.87f};

  // Everything a crowd can stand on or in front of, in the order above.
  static constexpr std::array<engine::Color, 8> kGround = {kAsphalt,   kMarking,  kPavement, kKerb,
                                                           kTileLight, kTileDark, kGrass,    kGravel};
};

}  // namespace content
