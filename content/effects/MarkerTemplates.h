#pragma once
// The colour-blind shape markers: one flat white shape with a dark rim per MarkerShape, lying face up
// so the overhead camera sees it whole, registered as templates and handed to the effect generator.

#include <vector>

#include "engine/math/Vector.h"
#include "game/presentation/MarkerShape.h"

namespace game {
class EffectGenerator;
}

namespace content {

// The shape's outline in the ground plane (x right, y forward), radius about 1, counter-clockwise; every
// outline but the ring's is seen whole from its centre, so a fan fills it.
std::vector<engine::Vector2> MarkerOutline(game::MarkerShape shape);

void SetUpMarkers(game::EffectGenerator& generator);

}  // namespace content
