/*
 * Looks up a crowd's colour in the match config, white without one, and picks the outline by the
 * colour's brightness.
 */
#include "game/ui/CrowdColour.h"

#include "game/match/GameConfig.h"

namespace game {

engine::Color CrowdColour(int resID) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return engine::Color::white();
  auto found = config->ResCfg().find(resID);
  return found == config->ResCfg().end() ? engine::Color::white() : found->second.color;
}

engine::Color OutlineFor(engine::Color c) {
  // Pure green gives 0.7152 and a dark outline, pure red 0.2126 and a light one.
  float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance < 0.5f ? engine::Color(1, 1, 1, 0.95f) : engine::Color(0.04f, 0.06f, 0.12f, 1);
}

}  // namespace game
