/*
 * Passes the free text functions on to one TextEngine shared by the whole process, which is why
 * the atlas and its generation are common to every text.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/TextEngine.h"

namespace engine {

namespace {

TextEngine& SharedEngine() {
  // Built on the first call rather than at program start.
  static TextEngine engine(FontCatalog::Installed());
  return engine;
}

}  // namespace

std::shared_ptr<Texture> GlyphAtlasTexture() { return SharedEngine().atlas().texture(); }
uint64_t GlyphAtlasGeneration() { return SharedEngine().atlas().generation(); }

void LayoutText(std::string_view text, const TextSettings& settings, Vector2 boxSize, TextMesh& out) {
  SharedEngine().Layout(text, settings, boxSize, out);
}

Vector2 PreferredTextSize(std::string_view text, const TextSettings& settings, float wrapWidth) {
  return SharedEngine().PreferredSize(text, settings, wrapWidth);
}

}  // namespace engine
