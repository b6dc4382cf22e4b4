#include "engine/core/Simulation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Worlds {
  std::vector<std::pair<int, std::function<void(float)>>> list;
  // The list being stepped, kept between steps so stepping allocates nothing.
  std::vector<std::pair<int, std::function<void(float)>>> stepping;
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
  // A step may add or remove worlds (or step again): the worlds are stepped from a copy.
  Worlds& w = TheWorlds();
  auto worlds = std::move(w.stepping);
  worlds.assign(w.list.begin(), w.list.end());
  for (auto& [id, step] : worlds) step(seconds);
  worlds.clear();
  w.stepping = std::move(worlds);
}

}  // namespace engine
