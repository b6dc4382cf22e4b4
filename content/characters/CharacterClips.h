#pragma once
// The characters' clips, shared by every skin: "idle" (breathing), "walk" (a calm swing) and
// "run" (a wide swing with a forward lean).

#include <memory>
#include <vector>

namespace engine {
class AnimationClip;
}

namespace content {

const std::vector<std::shared_ptr<engine::AnimationClip>>& CharacterClips();

}  // namespace content
