/*
 * Looks up a skin's icon by its img name and disables the image when none is found; the size is
 * taken only from a sprite that exists.
 */
#include "game/ui/SkinIconSprite.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

void ShowSkinIcon(engine::Image& image, const SkinValue& skin) {
  std::shared_ptr<const engine::Sprite> sprite = engine::SpriteLibrary::Find(SkinIconPath(skin.img));
  image.set_sprite(sprite);
  image.set_enabled(sprite != nullptr);
  if (sprite) image.SetNativeSize();
}

}  // namespace game
