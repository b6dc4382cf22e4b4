#include "engine/core/Simulation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Worlds {
  std::vector<std::pair<int, std::function<void(float)>>> list;
  int nextId = 1;
};
Worlds& TheWorlds() {
  static Worlds worlds;
  return worlds;
}
}  // namespace

int Simulation::AddWorld(std::function<void(float)> step) {
  Worlds& w = TheWorlds();
  w.list.emplace_back(w.nextId, std::move(step));
  return w.nextId++;
}

void Simulation::RemoveWorld(int id) {
  std::erase_if(TheWorlds().list, [&](const auto& entry) { return entry.first == id; });
}

void Simulation::Step(float seconds) {
  auto worlds = TheWorlds().list;  // a step may add or remove worlds
  for (auto& [id, step] : worlds) step(seconds);
}

}  // namespace engine
