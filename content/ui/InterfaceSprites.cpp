/*
 * Holds the interface's one sprite atlas and keeps it at the screen's scale. The atlas's own scale
 * tells the first call from later ones: while it is 0 the manifest is read and the atlas built,
 * and afterwards it is just asked to rescale.
 */
#include "content/ui/InterfaceSprites.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sprites/SpriteAtlas.h"

namespace content {

namespace {

engine::SpriteAtlas& Atlas() {
  static engine::SpriteAtlas atlas;
  return atlas;
}

}  // namespace

float InterfaceScale(int drawableWidth, int drawableHeight) {
  // The smaller ratio keeps the whole reference canvas visible: 1080 x 1920 gives 1.5 both ways,
  // while 1440 x 1280 gives min(2, 1) = 1.
  float scale = std::min(static_cast<float>(drawableWidth) / kCanvasReferenceWidth,
                         static_cast<float>(drawableHeight) / kCanvasReferenceHeight);
  // A drawable with no width or height would give 0, so it falls back to 1.
  return scale > 0 ? scale : 1.0f;
}

void UpdateInterfaceSprites() {
  float scale = InterfaceScale(engine::Screen::width(), engine::Screen::height());
  engine::SpriteAtlas& atlas = Atlas();
  auto start = std::chrono::steady_clock::now();
  if (atlas.scale() > 0) {
    // False means the pictures were left as they are, so nothing is logged.
    if (!atlas.Rescale(scale)) return;
  } else {
    std::string error;
    const std::filesystem::path manifest = engine::AppPaths::Asset("ui/sprites.json");
    std::vector<engine::SpriteSource> sources = engine::ReadSpriteManifest(manifest, error);
    if (sources.empty()) {
      // Every screen is drawn from these pictures: without them no screen can be built.
      if (error.empty()) error = manifest.string() + ": sprites: the list names no picture";
      engine::Log::Error("ui", "no interface pictures: " + error);
      engine::Application::Fail(error);
    }
    atlas.Build(std::move(sources), scale);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[96];
  std::snprintf(line, sizeof line, "%zu interface pictures at %.2f px per reference px in %.0f ms",
                atlas.sprites().size(), static_cast<double>(scale), ms);
  engine::Log::Info("ui", line);
}

}  // namespace content
