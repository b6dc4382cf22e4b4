#include "engine/text/FontSet.h"

#include <gtest/gtest.h>

#include <string>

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
