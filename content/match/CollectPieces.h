#pragma once
// The game scene's collectible spawner with its marker.

namespace game {
class CollectSpawner;
}

namespace content {

// Pieces per match and their enlargement are tuned here.
game::CollectSpawner& BuildCollectSpawner();

}  // namespace content
