#pragma once
// The marker over a collectible skin piece: a gold ring on the ground and a spinning, bobbing gem
// above the head, so a piece stands out from the neutral people around it.

namespace engine {
class SceneObject;
}

namespace content {

// Registers "Effect/CollectMarker" and returns the template.
engine::SceneObject* CollectMarker();

}  // namespace content
