#include "app/AssetsLookup.h"

#include <system_error>

namespace app {

namespace {

// A folder counts only when it holds the scenes: a stray empty "assets" folder is passed over.
bool HoldsAssets(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_directory(folder / "scenes", ignored);
}

}  // namespace

AssetsLookup FindAssets(const std::filesystem::path& given, const std::filesystem::path& executable,
                        const std::filesystem::path& installedFromExecutable, const std::filesystem::path& sourceTree) {
  struct Place {
    std::filesystem::path folder;
    const char* how;
  };
  std::vector<Place> places;
  if (!given.empty()) {
    places.push_back({given, "given by --assets"});
  } else {
    std::filesystem::path bin = executable.parent_path();
    places.push_back({(bin / installedFromExecutable).lexically_normal(), "installed"});
    places.push_back({bin / "assets", "beside the executable"});
    places.push_back({sourceTree, "in the source tree"});
  }
  AssetsLookup result;
  for (const Place& place : places) {
    result.looked.push_back(place.folder);
    if (HoldsAssets(place.folder)) {
      result.folder = place.folder;
      result.how = place.how;
      break;
    }
  }
  return result;
}

std::filesystem::path RunningExecutable(const char* argv0) {
  std::error_code ec;
  // Started from the desktop's menu or through PATH, argv[0] is a bare name that says nothing of the folder.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0, ec);
}

}  // namespace app
