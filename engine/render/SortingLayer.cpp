#include "engine/render/SortingLayer.h"

namespace engine {

namespace {

// Ids are positions: layers are only ever appended, so an id is also its draw rank.
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

}  // namespace

int SortingLayer::Add(std::string_view name) {
  if (int id = NameToID(name); id >= 0) return id;
  Layers().emplace_back(name);
  return static_cast<int>(Layers().size()) - 1;
}

int SortingLayer::NameToID(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SortingLayer::IDToName(int id) { return IsValid(id) ? Layers()[static_cast<size_t>(id)] : std::string(); }

bool SortingLayer::IsValid(int id) { return id >= 0 && static_cast<size_t>(id) < Layers().size(); }

int SortingLayer::GetLayerValueFromID(int id) { return IsValid(id) ? id : 0; }

std::vector<std::string> SortingLayer::names() { return Layers(); }

}  // namespace engine
