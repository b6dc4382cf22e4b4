#pragma once
// The project's sorting layers: named bands drawn in the order they were added, "Default" first.
// Within a band a renderer's sorting order decides; both apply to the sorted (transparent) queue.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  static constexpr int kDefaultId = 0;

  // The id of the layer of that name, adding it after every existing layer when new.
  static int Add(std::string_view name);
  // -1 when there is no layer of that name.
  static int NameToID(std::string_view name);
  // Empty when the id is unknown.
  static std::string IDToName(int id);
  static bool IsValid(int id);
  // Position in draw order (0 for "Default"); 0 for an unknown id.
  static int GetLayerValueFromID(int id);
  static std::vector<std::string> names();
};

}  // namespace engine
