#pragma once
// Where a skin's icon is found ("SkinIcon/<img>") and how an image shows it.

#include <string>
#include <string_view>

#include "game/data/SkinValue.h"

namespace engine {
class Image;
}

namespace game {

inline std::string SkinIconPath(std::string_view img) { return "SkinIcon/" + std::string(img); }

// The skin's icon at its native size. Without one (a run with no window renders none) the image
// shows nothing instead of a blank square.
void ShowSkinIcon(engine::Image& image, const SkinValue& skin);

}  // namespace game
