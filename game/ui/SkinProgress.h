#pragma once
// How far the player is towards a skin's unlock condition, by its unlock type.

#include <string>

#include "game/data/SkinValue.h"

namespace game {

// The value the condition compares with `use`: gold for a gold skin, the login streak, the best
// crowd, the best kill count, the level or the collected pieces; `use` itself for a free skin, 0 for
// an unknown type.
int SkinProgress(const SkinValue& skin);
// "p/use", the progress as the shop shows it.
std::string SkinProgressText(const SkinValue& skin);
// The bar's fill 0..1. A row needing nothing (use <= 0) reads as complete rather than dividing by zero.
float SkinProgressFraction(const SkinValue& skin);

}  // namespace game
