#pragma once
// Finds the crowds' colours in a screenshot: which resource colours cover enough pixels, and where.

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CrowdColour {
  int id = 0;
  float r = 0, g = 0, b = 0;  // 0..255
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

inline Screenshot LoadScreenshot(const std::filesystem::path& file) {
  Screenshot shot;
  int channels = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> data(stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3),
                                                 stbi_image_free);
  if (data) shot.rgb.assign(data.get(), data.get() + static_cast<size_t>(shot.width) * shot.height * 3);
  return shot;
}

// The resource table's colours that a crowd can be told by: saturated and bright enough that grey
// streets, dark clothes and shading never pass for them.
inline std::vector<CrowdColour> CrowdPalette(const std::filesystem::path& gameJson) {
  std::ifstream in(gameJson);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<CrowdColour> palette;
  if (doc.is_discarded()) return palette;
  for (const auto& row : doc["gameConfig"]["resCfg"]) {
    std::string hex = row.value("color", "");
    if (hex.size() != 7 || hex[0] != '#') continue;
    unsigned value = std::stoul(hex.substr(1), nullptr, 16);
    CrowdColour c{row.value("id", 0), static_cast<float>(value >> 16 & 0xFF), static_cast<float>(value >> 8 & 0xFF),
                  static_cast<float>(value & 0xFF)};
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi >= 100 && (hi - lo) / hi >= 0.3f) palette.push_back(c);
  }
  return palette;
}

// Distance from the nearest shade of a colour within which a pixel shows it, 0..255.
constexpr float kShadeTolerance = 20;

// A pixel shows a colour when it is that colour lit a little darker or brighter.
inline bool Shows(const uint8_t* p, const CrowdColour& c, float tolerance = kShadeTolerance) {
  float dot = p[0] * c.r + p[1] * c.g + p[2] * c.b, norm = c.r * c.r + c.g * c.g + c.b * c.b;
  float k = std::clamp(dot / norm, 0.55f, 1.3f);
  float dr = p[0] - k * c.r, dg = p[1] - k * c.g, db = p[2] - k * c.b;
  return dr * dr + dg * dg + db * db <= tolerance * tolerance;
}

// Pixels showing `c` inside the box [x0, x1) x [y0, y1) given as fractions of the image.
inline int CountPixels(const Screenshot& shot, const CrowdColour& c, float x0 = 0, float y0 = 0, float x1 = 1,
                       float y1 = 1, float tolerance = kShadeTolerance) {
  int count = 0;
  for (int y = static_cast<int>(y0 * shot.height); y < static_cast<int>(y1 * shot.height); ++y) {
    for (int x = static_cast<int>(x0 * shot.width); x < static_cast<int>(x1 * shot.width); ++x) {
      count += Shows(&shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3], c, tolerance);
    }
  }
  return count;
}
