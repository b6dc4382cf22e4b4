#pragma once
// The looks round the player's leader while something lasts: the two boosts' speed trail and
// magnet ring (as wide as the magnet's pull), and the shield of the protected start, registered as
// templates and handed to their users.

namespace game {
class EffectGenerator;
class MagneticBuff;
class SpeedBuff;
}  // namespace game

namespace content {

// After the scene data is read: the magnet ring follows the authored range.
void SetUpBuffEffects(game::SpeedBuff& speed, game::MagneticBuff& magnet);
// A bright double ring with rising sparkles, clear of the leader's body so it hides nothing.
void SetUpShieldEffect(game::EffectGenerator& generator);

}  // namespace content
