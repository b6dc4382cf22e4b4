#pragma once
// Reads the list of interface pictures (assets/ui/sprites.json): each SVG file, the resource path it is
// registered under and its nine-slice border.
//
// {"sprites": [{"file": "icons/coin.svg"},
//              {"file": "panels/panel_cream.svg", "border": [28, 28, 28, 28]},
//              {"file": "x.svg", "path": "UI/other_name"}]}
// `file` is relative to the manifest's folder; `path` defaults to "UI/" and the file's name without
// its extension; `border` is left, bottom, right, top in reference pixels (the SVG's own pixels).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct SpriteSource {
  std::string path;            // resource path in SpriteLibrary
  std::filesystem::path file;  // the SVG
  Vector4 border;              // left, bottom, right, top; reference pixels, >= 0
};

// The manifest's entries in order. A malformed entry is logged and skipped; a missing or unreadable
// manifest gives an empty list with the reason in `error`.
std::vector<SpriteSource> ReadSpriteManifest(const std::filesystem::path& manifest, std::string& error);

}  // namespace engine
