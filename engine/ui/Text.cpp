/*
 * Shows a string, either given as is or translated from a source, and caches its glyph layout and
 * its preferred size. Setters and Retranslate pass through Show, which marks the mesh and the
 * surrounding layout dirty when the string really changes. NeedsRebuild and Populate compare the
 * current inputs with those of the last layout, so text is laid out again only when one differs.
 */
#include "engine/ui/Text.h"

#include "engine/text/Translation.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Decides whether a cached layout or size may be reused, so a new setting that affects layout has
// to be compared here too, or stale text stays on screen.
bool Same(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.color == b.color &&
         a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
         a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize && a.outline == b.outline &&
         a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.shadow == b.shadow &&
         a.shadowColor == b.shadowColor && a.shadowOffset == b.shadowOffset && a.pixelScale == b.pixelScale;
}

}  // namespace

void Text::set_text(std::string_view text) {
  // Without a source, Retranslate leaves the string alone when the language changes.
  source_.clear();
  Show(text);
}

void Text::set_source(std::string_view source) {
  if (source == source_ && translatedGeneration_ == Translation::Generation()) return;
  source_.assign(source);
  translatedGeneration_ = Translation::Generation();
  Show(Translation::Translate(source_));
}

void Text::Retranslate() {
  // The generation tells whether translations changed since the last lookup, which makes this
  // cheap enough to call on each rebuild check and measurement.
  if (source_.empty() || translatedGeneration_ == Translation::Generation()) return;
  translatedGeneration_ = Translation::Generation();
  Show(Translation::Translate(source_));
}

// A panel kept hidden while the language changed reads its texts again as it opens.
void Text::OnEnable() {
  Graphic::OnEnable();
  Retranslate();
}

void Text::Show(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  SetVerticesDirty();
  // Groups and fitters sizing by this text look again.
  rectTransform().MarkDirty();
}

const Texture* Text::glyphTexture() const {
  // The static holds a reference for the rest of the program, so the raw pointer returned stays
  // valid.
  static const std::shared_ptr<Texture> atlas = GlyphAtlasTexture();
  return atlas.get();
}

TextSettings Text::Effective(Color color) const {
  TextSettings s = settings;
  s.color = color;
  s.pixelScale = canvasScale();
  return s;
}

bool Text::NeedsRebuild() {
  Retranslate();
  // The tint is left out: colours change without a new layout, in Populate.
  return laidText_ != text_ || !Same(laidSettings_, Effective(color())) || laidGeneration_ != GlyphAtlasGeneration();
}

void Text::Populate(UiMesh& mesh, const Rect& rect, Color color) {
  TextSettings s = Effective(this->color());
  Vector2 box = rect.size();
  // The box size counts but its position does not, so moving the element reuses the layout.
  if (laidText_ != text_ || !Same(laidSettings_, s) || laidBox_ != box || laidGeneration_ != GlyphAtlasGeneration()) {
    LayoutText(text_, s, box, mesh_);
    laidText_ = text_;
    laidSettings_ = s;
    laidBox_ = box;
    laidGeneration_ = GlyphAtlasGeneration();
  }
  Color t = tint();
  (void)color;
  for (const TextQuad& q : mesh_.quads) {
    // Quads are laid out relative to the box: one at (4, 2) in a rectangle at (100, 50) lands at
    // (104, 52). The tint is multiplied in here, outside the cache.
    mesh.AddQuad({rect.x + q.rect.x, rect.y + q.rect.y, q.rect.width, q.rect.height}, q.uv, q.color * t, 1);
  }
}

Vector2 Text::PreferredSize(float widthHint) {
  Retranslate();
  TextSettings s = Effective(color());
  // One result is kept, so callers alternating between two width hints measure afresh each time.
  if (prefHint_ != widthHint || prefText_ != text_ || !Same(prefSettings_, s)) {
    prefSize_ = PreferredTextSize(text_, s, widthHint);
    prefHint_ = widthHint;
    prefText_ = text_;
    prefSettings_ = s;
  }
  return prefSize_;
}

}  // namespace engine
