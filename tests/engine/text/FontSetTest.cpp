#include "engine/text/FontSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FaceChoice;
using engine::FontCatalog;
using engine::FontSet;

namespace {

// A family of one cut gives every style from it, synthesising what the cut lacks; the fallback
// behind it stays unused while the family has a face.
TEST(FontSetStyles, OneCutStandsInForEveryStyleWithWhatItLacksSynthesised) {
  const engine::FontFamilyFiles installed = FontCatalog::Installed().families[0];
  struct Want {
    bool bold, italic, emboldened, slanted;
  };
  struct Case {
    const char* what;
    engine::FontFamilyFiles files;
    Want styles[4];
  } cases[] = {
      {"regular only",
       {"text", installed.regular, "", "", ""},
       {{false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
        {true, true, true, true}}},
      {"italic only",
       {"text", "", "", installed.italic, ""},
       {{false, false, false, false},
        {true, false, true, false},
        {false, true, false, false},
        {true, true, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontCatalog catalog;
    catalog.families.push_back(c.files);
    catalog.fallbacks = FontCatalog::Installed().fallbacks;
    FontSet fonts(catalog);
    const uint16_t own = fonts.Resolve(0, false, false, 'A').face;
    ASSERT_NE(own, FontSet::kNoFace);
    for (const Want& w : c.styles) {
      FaceChoice got = fonts.Primary(0, w.bold, w.italic);
      EXPECT_EQ(got.face, own) << "bold " << w.bold << " italic " << w.italic;
      EXPECT_EQ(got.emboldened, w.emboldened) << "bold " << w.bold << " italic " << w.italic;
      EXPECT_EQ(got.slanted, w.slanted) << "bold " << w.bold << " italic " << w.italic;
    }
  }
}

}  // namespace

namespace {

// The Chinese face is large: Latin and German text never opens it; the first Chinese character does,
// and the face shows the Simplified forms.
TEST(FontSetFallbacks, TheChineseFaceOpensOnlyForAGlyphTheOthersLack) {
  FontSet fonts(FontCatalog::Installed());
  auto opened = [&](std::string_view part) {
    for (uint16_t i = 0; i < fonts.loadedFaces(); ++i) {
      if (fonts.face(i).path().find(part) != std::string::npos) return true;
    }
    return false;
  };
  const int text = fonts.FamilyIndex("text"), display = fonts.FamilyIndex("display");
  for (int family : {text, display}) {
    for (char32_t c : {U'A', U'\u00DF', U'\u00C4', U'\u2026', U'\u00D7', U'\u201E', U'\u2014'}) {
      EXPECT_NE(fonts.Resolve(family, true, false, c).face, FontSet::kNoFace) << static_cast<uint32_t>(c);
    }
  }
  EXPECT_FALSE(opened("CJK"));
  FaceChoice chinese = fonts.Resolve(display, true, false, U'\u4E2D');
  ASSERT_NE(chinese.face, FontSet::kNoFace);
  EXPECT_NE(fonts.face(chinese.face).path().find("NotoSansCJK-Bold"), std::string::npos);
  EXPECT_TRUE(opened("CJK"));
  // U+9AA8 is drawn differently in Chinese and Japanese: the collection's first face is the Japanese one.
  auto glyphOf = [](engine::FontFace& face) {
    const char32_t bone = U'\u9AA8';
    std::vector<engine::ShapedGlyph> out;
    face.Shape(&bone, 1, out);
    return out.empty() ? 0u : out[0].glyph;
  };
  auto japanese = engine::FontFace::Load(fonts.face(chinese.face).path(), 0);
  ASSERT_NE(japanese, nullptr);
  EXPECT_NE(glyphOf(fonts.face(chinese.face)), glyphOf(*japanese));
}

}  // namespace

namespace {

// A face is opened once however many styles or families name it; two faces of one collection are two.
TEST(FontSetFiles, EachFaceOfAFileIsOpenedOnce) {
  const FontCatalog installed = FontCatalog::Installed();
  const engine::FontFamilyFiles& text = installed.families[0];
  const engine::FontFamilyFiles& cjk = installed.fallbacks.back();
  FontCatalog catalog;
  catalog.families.push_back({"twice", text.regular, text.regular, "", ""});
  catalog.families.push_back({"chinese", cjk.regular, "", "", "", cjk.collectionIndex});
  catalog.families.push_back({"japanese", cjk.regular, "", "", "", 0});
  FontSet fonts(catalog);
  EXPECT_EQ(fonts.Resolve(fonts.FamilyIndex("twice"), false, false, U'A').face,
            fonts.Resolve(fonts.FamilyIndex("twice"), true, false, U'A').face);
  EXPECT_EQ(fonts.loadedFaces(), 1u);
  FaceChoice chinese = fonts.Resolve(fonts.FamilyIndex("chinese"), false, false, U'\u4E2D');
  FaceChoice japanese = fonts.Resolve(fonts.FamilyIndex("japanese"), false, false, U'\u4E2D');
  EXPECT_NE(chinese.face, japanese.face);
  EXPECT_EQ(fonts.loadedFaces(), 3u);
}

}  // namespace
