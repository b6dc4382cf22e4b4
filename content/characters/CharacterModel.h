#pragma once
// Builds a low-poly humanoid under a root object: "Bip001" (the pelvis) with the spine, head,
// arms and legs as separate pivots the clips swing, and a "hud" anchor over the head.

#include <memory>

#include "content/characters/CharacterLook.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace content {

// Height of the "hud" anchor above the feet, units.
inline constexpr float kHudHeight = 2.35f;

void BuildCharacterModel(engine::SceneObject& root, const CharacterLook& look,
                         const std::shared_ptr<engine::Material>& material);

}  // namespace content
