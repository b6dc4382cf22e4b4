#pragma once
// Fills the arena with neutral people when it loads beside the game scene: a spawner on each of
// its authored spawn spots, optionally scaled to a total for stress runs.

#include "engine/core/Component.h"

namespace content {

class ArenaLayout;

class ArenaPopulation : public engine::Component {
  THRONG_COMPONENT(ArenaPopulation)
 public:
  int people = 0;  // neutral people in the arena; 0: the arena's authored numbers

  // Adds the spawners to a loaded arena and gives the tuning record its spawn points.
  void Populate(const ArenaLayout& layout) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener = 0;
};

}  // namespace content
