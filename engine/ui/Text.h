#pragma once
// Text in an element's rectangle over the shared glyph atlas: alignment, wrapping, overflow, line
// spacing, best fit, outline, shadow and rich text. Laid out again only when the text, its
// settings, its rectangle, the screen's density or the atlas changed.

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Text : public Graphic, public LayoutSource {
  THRONG_COMPONENT(Text)
 public:
  // Font, size, alignment and the rest; the colour comes from the graphic's colour instead.
  TextSettings settings;

  const std::string& text() const { return text_; }
  // Unchanged text costs nothing; a changed one is copied into the text's own buffer. The text is
  // shown as given (names, numbers, or a text the caller has translated).
  void set_text(std::string_view text);
  // A text the player reads in their language: shown translated, and translated again whenever the
  // language changes. The source is what the catalogues are keyed by; set_text drops it.
  void set_source(std::string_view source);
  const std::string& source() const { return source_; }
  // The last layout's result (line count, the size best fit chose, the extent).
  const TextMesh& layout() const { return mesh_; }

  Vector2 PreferredSize(float widthHint) override;
  const Texture* glyphTexture() const override;

 protected:
  void OnEnable() override;
  void Populate(UiMesh& mesh, const Rect& rect, Color color) override;
  bool NeedsRebuild() override;

 private:
  TextSettings Effective(Color color) const;
  void Show(std::string_view text);
  // Brings a translated text to the current language.
  void Retranslate();
  std::string text_;
  std::string source_;
  uint64_t translatedGeneration_ = 0;
  TextMesh mesh_;
  // What the last layout was made from.
  TextSettings laidSettings_;
  std::string laidText_;
  Vector2 laidBox_{-1, -1};
  uint64_t laidGeneration_ = 0;
  // The last preferred-size answer.
  TextSettings prefSettings_;
  std::string prefText_;
  float prefHint_ = -1;
  Vector2 prefSize_;
};

}  // namespace engine
