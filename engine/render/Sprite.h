#pragma once
// A rectangle of a texture the interface draws (an atlas entry), with its native size and
// nine-slice border, and the library that finds sprites by resource path ("UI/coin").

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect uv{0, 0, 1, 1};  // texture coordinates of the sprite's rectangle, v up
  Vector2 size;         // native size in reference pixels (the canvas's reference resolution)
  Vector4 border;       // nine-slice insets in reference pixels: left, bottom, right, top; zero when not sliced
};

class SpriteLibrary {
 public:
  // A later registration under the same path replaces the earlier one.
  static void Register(std::string path, std::shared_ptr<const Sprite> sprite);
  // The sprite at that path, or nullptr.
  static std::shared_ptr<const Sprite> Find(std::string_view path);
  static void Clear();
};

}  // namespace engine
