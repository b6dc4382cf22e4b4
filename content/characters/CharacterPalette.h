#pragma once
// The characters' palette: one row per look, one column per part colour (shirt, skin, one per piece
// of headwear, clear where a look does not wear that piece), so every look shares the same meshes.

#include <memory>
#include <vector>

#include "content/characters/CharacterLook.h"

namespace engine {
class Texture;
}

namespace content {

enum class PaletteColumn : int { Plain = 0, Shirt = 1, Skin = 2, FirstPiece = 3 };
// Head features are made of these; several features share a piece (most hair styles a hair cap).
enum class HeadPiece : int { HairCap, LongBack, Cap, Pompom, TopHat, Helmet, Mohawk, BunBall, Count };
inline constexpr int kPaletteColumns = 16;  // >= FirstPiece + HeadPiece::Count

// Whether a look with `feature` wears `piece`.
bool Wears(HeadFeature feature, HeadPiece piece);

// The u a vertex carries to read `column` or the column of `piece`.
float PaletteU(PaletteColumn column);
float PaletteU(HeadPiece piece);

// Row i is looks[i]; point-sampled, so neighbouring looks never blend.
std::shared_ptr<engine::Texture> BuildCharacterPalette(const std::vector<CharacterLook>& looks);

}  // namespace content
