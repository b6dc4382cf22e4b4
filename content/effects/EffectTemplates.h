#pragma once
// The world effects: the conversion burst, the number pops and the crown over the leading crowd,
// registered as templates and handed to the effect generator.

namespace game {
class EffectGenerator;
}

namespace content {

void SetUpEffects(game::EffectGenerator& generator);

}  // namespace content
