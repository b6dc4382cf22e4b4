#pragma once
// The colours a viewer without working red or green cones sees (Machado, Oliveira and Fernandes
// 2009, full severity), beside how far apart colours look (CIEDE2000, from the engine).

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/ColorDifference.h"

using engine::DeltaE2000;
using engine::Lab;
using engine::ToLab;

enum class ColourVision { Deutan, Protan };

// The colour as a viewer missing green (deutan) or red (protan) cones sees it.
inline engine::Color AsSeenWith(ColourVision vision, const engine::Color& c) {
  using Matrix = std::array<std::array<double, 3>, 3>;
  static constexpr Matrix kDeutan = {
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
  static constexpr Matrix kProtan = {
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
  const Matrix& m = vision == ColourVision::Deutan ? kDeutan : kProtan;
  std::array<double, 3> in = {engine::LinearFromSrgb(c.r), engine::LinearFromSrgb(c.g), engine::LinearFromSrgb(c.b)},
                        out{};
  for (size_t i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return {static_cast<float>(engine::SrgbFromLinear(out[0])), static_cast<float>(engine::SrgbFromLinear(out[1])),
          static_cast<float>(engine::SrgbFromLinear(out[2]))};
}
