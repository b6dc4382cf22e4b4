#pragma once
// Template readers and wired operations of the skin shop, its tiles and the new-skin pop-up.

namespace game {

void RegisterSkinShopReaders();

}  // namespace game
