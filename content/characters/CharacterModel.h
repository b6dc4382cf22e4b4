#pragma once
// Builds a low-poly humanoid under a root object: "Bip001" (the pelvis) with the spine, head,
// arms and legs as separate pivots the clips swing, and a "hud" anchor over the head. Every look
// shares the body's meshes and those of its head feature; a look is its palette row, its build a
// scale on the torso and hips.
// Further away its limbs and head draw with fewer sides and no hands, far away the model draws as
// one rigid cheap mesh of a few boxes.

#include <memory>

#include "content/characters/CharacterLook.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace content {

// Height of the "hud" anchor above the feet, units.
inline constexpr float kHudHeight = 2.35f;
// Beyond this distance from the camera a character draws as its cheap mesh, units: the follow
// camera sits 40 to 62 units from the leader, so the leader's side of the view stays animated.
inline constexpr float kCharacterDetailDistance = 50;
// Nearer than this an animated character draws its full meshes, beyond it limbs with fewer sides,
// units: at the follow camera's distance a limb is a few pixels wide.
inline constexpr float kCharacterFullDistance = 30;
// Characters one frame animates, and of those draws with their full meshes, the nearest first:
// past these a crowd filling the view draws rigid, so its cost follows the characters in view at the
// far model's 40 triangles, not an animated one's hundreds.
inline constexpr int kCharacterDetailBudget = 250;
inline constexpr int kCharacterFullBudget = 60;

// `material` must read the character palette; `paletteRow` is the look's row in it.
void BuildCharacterModel(engine::SceneObject& root, const CharacterLook& look, int paletteRow,
                         const std::shared_ptr<engine::Material>& material);

// Gives a model built above another look: palette row, build and shadow. False (nothing changed)
// when `root` is not such a model.
bool ApplyCharacterLook(engine::SceneObject& root, const CharacterLook& look, int paletteRow);

// Triangles of the detailed and of the cheap model of the look with the most headwear, for budgets.
int CharacterDetailTriangles();
int CharacterCheapTriangles();

}  // namespace content
