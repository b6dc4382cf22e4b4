/*
 * Keeps one process-wide map from resource path to shared sprite, empty until something registers.
 */
#include "engine/render/Sprite.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  return sprites;
}
}  // namespace

void SpriteLibrary::Register(std::string path, std::shared_ptr<const Sprite> sprite) {
  Registry()[std::move(path)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second;
}

// Drops only the map's own references; a sprite held elsewhere lives on.
void SpriteLibrary::Clear() { Registry().clear(); }

}  // namespace engine
