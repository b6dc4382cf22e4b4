/*
 * Keeps both folders in function-local statics, built on first use, so other static initialisers
 * can read them; before Set, assets is "assets" and data is empty.
 */
#include "engine/core/AppPaths.h"

namespace engine {

std::filesystem::path& AppPaths::AssetsRef() {
  static std::filesystem::path assets = "assets";
  return assets;
}

std::filesystem::path& AppPaths::DataRef() {
  static std::filesystem::path data;
  return data;
}

void AppPaths::Set(std::filesystem::path assets, std::filesystem::path data) {
  AssetsRef() = std::move(assets);
  DataRef() = std::move(data);
}

const std::filesystem::path& AppPaths::Assets() { return AssetsRef(); }
const std::filesystem::path& AppPaths::Data() { return DataRef(); }

}  // namespace engine
