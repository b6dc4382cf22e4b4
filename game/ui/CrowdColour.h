#pragma once
// The colour a competitor's crowd is shown in on the interface, and an outline that lets it read.

#include "engine/math/Color.h"

namespace game {

// From the resource table; white for a skin missing from it (an authoring slip, still shown).
engine::Color CrowdColour(int resID);
// Crowd colours run from near black to pale yellow: text in one of them gets whichever of a light
// and a dark outline sets it off.
engine::Color OutlineFor(engine::Color colour);

}  // namespace game
