#pragma once
// Where this run reads its authored data and keeps the player's data; set once at start-up.

#include <filesystem>

namespace engine {

class AppPaths {
 public:
  static void Set(std::filesystem::path assets, std::filesystem::path data);
  // The folder holding scenes/, Config/Json/ and the other authored files.
  static const std::filesystem::path& Assets();
  // Preferences, the device table folder, logs; empty when there is no writable home.
  static const std::filesystem::path& Data();
  static std::filesystem::path Asset(const std::filesystem::path& relative) { return Assets() / relative; }

 private:
  static std::filesystem::path& AssetsRef();
  static std::filesystem::path& DataRef();
};

}  // namespace engine
