/*
 * Encodes looks as a small texture that the shared character meshes sample. Mesh building asks
 * PaletteU for the column to write into vertices, and BuildCharacterPalette fills the same columns
 * with each look's colours. Wears decides both which pieces are drawn and which entries are
 * filled, so the two stay in step.
 */
#include "content/characters/CharacterPalette.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace content {

namespace {

int PieceColumn(HeadPiece piece) { return static_cast<int>(PaletteColumn::FirstPiece) + static_cast<int>(piece); }

// A translucent entry would hide the part (see BuiltinShaders::kPaletteKeyword).
engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1}; }

}  // namespace

// The half aims at the centre of the texel: Shirt, column 1, gives 1.5 / 16 = 0.09375, away from
// the borders to its neighbours.
float PaletteU(PaletteColumn column) { return (static_cast<float>(column) + 0.5f) / kPaletteColumns; }

float PaletteU(HeadPiece piece) { return (static_cast<float>(PieceColumn(piece)) + 0.5f) / kPaletteColumns; }

// A feature can wear several pieces: a beanie is a hair cap with a pompom, a bun a hair cap with a
// ball.
bool Wears(HeadFeature feature, HeadPiece piece) {
  switch (piece) {
    case HeadPiece::HairCap:
      return feature == HeadFeature::ShortHair || feature == HeadFeature::LongHair || feature == HeadFeature::Beanie ||
             feature == HeadFeature::Bun;
    case HeadPiece::LongBack: return feature == HeadFeature::LongHair;
    case HeadPiece::Cap: return feature == HeadFeature::Cap;
    case HeadPiece::Pompom: return feature == HeadFeature::Beanie;
    case HeadPiece::TopHat: return feature == HeadFeature::TopHat;
    case HeadPiece::Helmet: return feature == HeadFeature::Helmet;
    case HeadPiece::Mohawk: return feature == HeadFeature::Mohawk;
    case HeadPiece::BunBall: return feature == HeadFeature::Bun;
    case HeadPiece::Count: break;
  }
  return false;
}

std::shared_ptr<engine::Texture> BuildCharacterPalette(const std::vector<CharacterLook>& looks) {
  // An empty list still gives a texture of one row, which stays clear.
  const int rows = std::max<int>(1, static_cast<int>(looks.size()));
  auto palette = std::make_shared<engine::Texture>(kPaletteColumns, rows, engine::Color::clear());
  palette->name = "CharacterPalette";
  palette->filterMode = engine::FilterMode::Point;
  palette->wrapMode = engine::TextureWrapMode::Clamp;
  for (int row = 0; row < static_cast<int>(looks.size()); ++row) {
    const CharacterLook& look = looks[static_cast<size_t>(row)];
    // White leaves the vertex colour unchanged, which trousers, shoes and eyes depend on.
    palette->SetPixel(static_cast<int>(PaletteColumn::Plain), row, engine::Color::white());
    palette->SetPixel(static_cast<int>(PaletteColumn::Shirt), row, Opaque(look.shirt));
    palette->SetPixel(static_cast<int>(PaletteColumn::Skin), row, Opaque(look.skin));
    for (int piece = 0; piece < static_cast<int>(HeadPiece::Count); ++piece) {
      if (Wears(look.feature, static_cast<HeadPiece>(piece))) {
        palette->SetPixel(PieceColumn(static_cast<HeadPiece>(piece)), row, Opaque(look.hair));
      }
    }
  }
  return palette;
}

}  // namespace content
