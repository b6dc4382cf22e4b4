#pragma once
// The looks of the two boosts round the player's leader while they run: a speed trail and a
// magnet ring as wide as the magnet's pull, registered as templates and handed to the buffs.

namespace game {
class MagneticBuff;
class SpeedBuff;
}  // namespace game

namespace content {

// After the scene data is read: the magnet ring follows the authored range.
void SetUpBuffEffects(game::SpeedBuff& speed, game::MagneticBuff& magnet);

}  // namespace content
