#pragma once
// The colour a competitor's crowd is shown in on the interface, and an outline that lets it read.

#include "engine/math/Color.h"

namespace game {

// From the resource table; white for a skin missing from it (an authoring slip, still shown).
engine::Color CrowdColour(int resID);
// Crowd colours run from near black to pale yellow: text in one of them gets whichever of a light
// and a dark outline sets it off.
engine::Color OutlineFor(engine::Color colour);
// Large text on a background of a crowd colour: white, or a dark ink where white would not read
// (on yellow, cyan or lime: below a contrast ratio of 3 : 1).
engine::Color InkOn(engine::Color background);
// The contrast ratio of two colours, from 1 (none) to 21 (black on white), alpha ignored.
float ContrastRatio(engine::Color a, engine::Color b);

}  // namespace game
