/*
 * Builds resource paths by putting a fixed folder prefix before the given name; nothing is checked
 * and no extension is added, so an empty name yields just the folder, such as "Effect/".
 */
#pragma once
// Resource-path formats of the game's templates and sounds.

#include <string>
#include <string_view>

namespace game {

class PathE {
 public:
  static std::string toEffectDir(std::string_view name) { return "Effect/" + std::string(name); }
  static std::string toCharactorDir(std::string_view name) { return "Charactor/" + std::string(name); }
  static std::string toTemplatePath(std::string_view name) { return "Prefab/" + std::string(name); }
  static std::string toSoundPath(std::string_view name) { return "Sound/sfx/" + std::string(name); }
  static std::string toMusicPath(std::string_view name) { return "Sound/bgm/" + std::string(name); }
};

}  // namespace game
