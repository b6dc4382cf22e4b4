/*
 * Follows pictures from a JSON manifest to usable sprites. ReadSpriteManifest turns entries into
 * SpriteSource records, SpriteAtlas::Build draws their SVG files at a given scale onto texture
 * pages, and the results are looked up by path in SpriteLibrary. That library is shared by the
 * whole process, so tests that fill it clear it before and after. Most inputs are written to a
 * scratch directory, and a LogCapture made before the call under test shows which problems were
 * logged.
 */
#include "engine/sprites/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/sprites/SvgRaster.h"

using namespace engine;

namespace {

// Points into the source tree, so the tests that use it check the real assets; its parent
// directory is also the root searched for SVG files.
const std::filesystem::path kShippedManifest = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui" / "sprites.json";

// The viewBox matches the width and height, so one unit in the body is one pixel at scale 1.
std::string Svg(int width, int height, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">" +
         body + "</svg>";
}

// Top half opaque red, bottom half half-transparent blue: shows row order and straight alpha at once.
const std::string kTwoBands =
    Svg(20, 10,
        "<rect width=\"20\" height=\"5\" fill=\"#ff0000\"/><rect y=\"5\" width=\"20\" height=\"5\" fill=\"#0000ff\" "
        "fill-opacity=\"0.5\"/>");

// Searches the captured lines of every level for a plain substring.
bool Mentions(const LogCapture& log, const std::string& text) {
  for (const LogLine& line : log.lines()) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

struct PixelRect {
  int x, y, width, height;
};
// Turns the sprite's uv fractions back into whole pixels on its page. It rounds because a product
// that lands just below 40 would otherwise be cut to 39.
PixelRect PixelsOf(const Sprite& s) {
  auto w = static_cast<float>(s.texture->width()), h = static_cast<float>(s.texture->height());
  return {static_cast<int>(std::lround(s.uv.x * w)), static_cast<int>(std::lround(s.uv.y * h)),
          static_cast<int>(std::lround(s.uv.width * w)), static_cast<int>(std::lround(s.uv.height * h))};
}

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override { SpriteLibrary::Clear(); }
  void TearDown() override { SpriteLibrary::Clear(); }
  ScratchDirectory scratch;
};

TEST_F(SpriteAtlasTest, EveryShippedPictureIsListedLoadsAndKeepsItsBorder) {
  std::string error;
  std::vector<SpriteSource> sources = ReadSpriteManifest(kShippedManifest, error);
  ASSERT_FALSE(sources.empty()) << error;

  // Comparing two sets catches both a file missing from the manifest and an entry with no file.
  // Paths are normalised first so that different spellings match, and the weak form accepts a
  // listed file that doesn't exist, which then shows up as a difference instead of an exception.
  std::set<std::filesystem::path> listed, shipped;
  for (const SpriteSource& s : sources) listed.insert(std::filesystem::weakly_canonical(s.file));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kShippedManifest.parent_path())) {
    if (entry.path().extension() == ".svg") shipped.insert(std::filesystem::weakly_canonical(entry.path()));
  }
  EXPECT_EQ(listed, shipped) << "every SVG under assets/ui is listed in sprites.json, and only those";

  LogCapture log;
  SpriteAtlas atlas;
  EXPECT_EQ(atlas.Build(sources, 1.5f), static_cast<int>(sources.size()));
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
  for (const SpriteSource& source : sources) {
    SCOPED_TRACE(source.path);
    auto sprite = SpriteLibrary::Find(source.path);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->border, source.border);
    EXPECT_GT(sprite->size.x, 0);
    EXPECT_GT(sprite->size.y, 0);
    EXPECT_GT(sprite->uv.width, 0);
    EXPECT_GT(sprite->uv.height, 0);
    EXPECT_GE(sprite->uv.x, 0);
    EXPECT_GE(sprite->uv.y, 0);
    // The slack allows for float rounding when the position and width are added.
    EXPECT_LE(sprite->uv.xMax(), 1.0f + 1e-6f);
    EXPECT_LE(sprite->uv.yMax(), 1.0f + 1e-6f);
    PixelRect p = PixelsOf(*sprite);
    // The sprite's size stays in reference units; only its rectangle on the page grows with the
    // scale of 1.5.
    EXPECT_EQ(p.width, DevicePixels(sprite->size.x, 1.5f));
    EXPECT_EQ(p.height, DevicePixels(sprite->size.y, 1.5f));
  }
  EXPECT_TRUE(SpriteLibrary::Find("UI/coin")) << "icons register under UI/ and their file name";
  EXPECT_TRUE(SpriteLibrary::Find("UI/panel_cream"));
  for (size_t page = 0; page < atlas.pages().size(); ++page) {
    EXPECT_TRUE(atlas.SavePage(page, ::testing::TempDir() + "throng-ui-atlas-" + std::to_string(page) + ".png", error))
        << error;
  }
}

// One good picture stands among four bad ones, with a bad one before it and others after, so a
// failure must not end the build. Each bad file has to give exactly one error that names it, and
// must not be registered.
TEST_F(SpriteAtlasTest, BrokenAndMissingPicturesAreLoggedWithTheirFileAndSkipped) {
  ScratchDirectory::Write(scratch / "good.svg", kTwoBands);
  ScratchDirectory::Write(scratch / "truncated.svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect");
  ScratchDirectory::Write(scratch / "not_svg.svg", "PNG? no, just words");
  ScratchDirectory::Write(scratch / "no_size.svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>");
  std::vector<SpriteSource> sources;
  for (const char* name : {"truncated", "good", "missing", "not_svg", "no_size"}) {
    sources.push_back({std::string("UI/") + name, scratch / (std::string(name) + ".svg"), {}});
  }
  LogCapture log;
  SpriteAtlas atlas;
  EXPECT_EQ(atlas.Build(sources, 1), 1);
  EXPECT_NE(SpriteLibrary::Find("UI/good"), nullptr);
  for (const char* name : {"truncated", "missing", "not_svg", "no_size"}) {
    EXPECT_EQ(SpriteLibrary::Find(std::string("UI/") + name), nullptr) << name;
    EXPECT_TRUE(Mentions(log, (scratch / (std::string(name) + ".svg")).string())) << name << " is logged by file";
  }
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 4u);
}

// Built at scale 2, the 20 by 10 picture becomes 40 by 20 pixels, with the bands meeting at half
// height. The samples are taken two rows in from the top and bottom, well away from that seam.
TEST_F(SpriteAtlasTest, PixelsArriveUprightWithStraightAlphaAndExtrudedEdges) {
  ScratchDirectory::Write(scratch / "bands.svg", kTwoBands);
  SpriteAtlas atlas;
  ASSERT_EQ(atlas.Build({{"UI/bands", scratch / "bands.svg", {}}}, 2), 1);
  auto sprite = SpriteLibrary::Find("UI/bands");
  ASSERT_NE(sprite, nullptr);
  PixelRect p = PixelsOf(*sprite);
  ASSERT_EQ(p.width, 40);
  ASSERT_EQ(p.height, 20);
  const Texture& t = *sprite->texture;
  // Texture rows run bottom up: the SVG's top band is at the rectangle's highest rows.
  Color top = t.GetPixel(p.x + 20, p.y + p.height - 2);
  Color bottom = t.GetPixel(p.x + 20, p.y + 2);
  EXPECT_NEAR(top.r, 1, 0.01f);
  EXPECT_NEAR(top.b, 0, 0.01f);
  EXPECT_NEAR(top.a, 1, 0.01f);
  // Blue multiplied by its alpha would read 0.5 here instead of 1.
  EXPECT_NEAR(bottom.b, 1, 0.01f) << "colour is not left multiplied by alpha";
  EXPECT_NEAR(bottom.a, 0.5f, 0.01f);
  // The padding repeats the edge, so sampling at the rectangle's border blends with itself only.
  for (int d = 1; d <= SpriteAtlas::kPadding; ++d) {
    // The four checks cover the left, top, right and bottom sides, out to the full padding. They
    // compare exactly because padding pixels must be copies of the edge. The left side is tested
    // on the red band and the right side on the blue one.
    EXPECT_EQ(t.GetPixel(p.x - d, p.y + p.height - 1), t.GetPixel(p.x, p.y + p.height - 1)) << d;
    EXPECT_EQ(t.GetPixel(p.x + 3, p.y + p.height - 1 + d), t.GetPixel(p.x + 3, p.y + p.height - 1)) << d;
    EXPECT_EQ(t.GetPixel(p.x + p.width - 1 + d, p.y), t.GetPixel(p.x + p.width - 1, p.y)) << d;
    EXPECT_EQ(t.GetPixel(p.x + 5, p.y - d), t.GetPixel(p.x + 5, p.y)) << d;
  }
}

// Calls the rasteriser directly, without an atlas. The square covers pixels 6 to 9 each way, so
// the sampled points lie one or two pixels outside it: they must have alpha 0 yet carry the
// square's colour, 255 and 128 in red and green. The square is centred, so the result doesn't
// depend on row order. For the far corner only the alpha is checked.
TEST_F(SpriteAtlasTest, ClearPixelsNextToAShapeTakeItsColourSoFilteringLeavesNoDarkFringe) {
  ScratchDirectory::Write(scratch / "dot.svg",
                          Svg(16, 16, "<rect x=\"6\" y=\"6\" width=\"4\" height=\"4\" fill=\"#ff8000\"/>"));
  std::string error;
  std::optional<RasterImage> image = RasterizeSvg(scratch / "dot.svg", 1, error);
  ASSERT_TRUE(image) << error;
  // Four bytes per pixel in rows of 16, the picture's width at scale 1: pixel (5, 8) starts at
  // byte (8 * 16 + 5) * 4 = 532.
  auto pixel = [&](int x, int y) { return &image->rgba[(static_cast<size_t>(y) * 16 + static_cast<size_t>(x)) * 4]; };
  for (auto [x, y] : {std::pair{5, 8}, {4, 8}, {8, 11}, {11, 5}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(pixel(x, y)[3], 0) << "still clear";
    EXPECT_EQ(pixel(x, y)[0], 255);
    EXPECT_EQ(pixel(x, y)[1], 128);
  }
  EXPECT_EQ(pixel(0, 0)[3], 0);
}

TEST_F(SpriteAtlasTest, ScaleChangesPixelsButNotReferenceSize) {
  std::string error;
  std::vector<SpriteSource> sources = ReadSpriteManifest(kShippedManifest, error);
  ASSERT_FALSE(sources.empty()) << error;
  SpriteAtlas atlas;
  atlas.Build(sources, 1);
  // Sizes and rectangles are copied out by name, because Rescale updates the same sprite objects
  // in place.
  std::map<std::string, std::pair<Vector2, PixelRect>> at1;
  for (const auto& s : atlas.sprites()) at1[s->name] = {s->size, PixelsOf(*s)};
  auto held = SpriteLibrary::Find("UI/coin");
  ASSERT_NE(held, nullptr);
  // Holding the old page keeps it alive, so a new texture can't take over its address and the
  // later inequality check means something.
  std::shared_ptr<Texture> pageAt1 = held->texture;

  EXPECT_FALSE(atlas.Rescale(1.05f)) << "a small change keeps the pictures";
  EXPECT_EQ(SpriteLibrary::Find("UI/coin"), held);
  EXPECT_TRUE(atlas.Rescale(2));
  EXPECT_EQ(atlas.scale(), 2);
  // Fatal, since the map's operator[] below would quietly add a zero entry for an unknown name.
  ASSERT_EQ(atlas.sprites().size(), at1.size());
  for (const auto& s : atlas.sprites()) {
    SCOPED_TRACE(s->name);
    EXPECT_EQ(s->size, at1[s->name].first);
    PixelRect p = PixelsOf(*s);
    // Each scale is turned into whole pixels separately, so doubling can be off by one: a size of
    // 10.3 may give 10 pixels at scale 1 and 21 at scale 2, not 20.
    EXPECT_NEAR(p.width, 2 * at1[s->name].second.width, 1);
    EXPECT_NEAR(p.height, 2 * at1[s->name].second.height, 1);
  }
  EXPECT_EQ(SpriteLibrary::Find("UI/coin"), held) << "a holder of the sprite sees the new pixels";
  EXPECT_NE(held->texture, pageAt1);
  // The sprite must point at a page the atlas holds now, not merely at a different texture.
  EXPECT_TRUE(std::find(atlas.pages().begin(), atlas.pages().end(), held->texture) != atlas.pages().end());
}

// One manifest entry as raw JSON with its expected outcome. An entry can be kept and still log an
// error, when only its border is bad; path and border are compared only for kept entries.
struct ManifestCase {
  std::string name;
  std::string entry;
  bool kept;
  size_t errors;
  std::string path;
  Vector4 border;
};

void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.name; }

class ManifestEntries : public ::testing::TestWithParam<ManifestCase> {};

// The entry is pasted into an otherwise valid manifest. Trouble with a single entry goes to the
// log, while the error string is kept for a manifest that can't be read as a whole, so it must
// stay empty here.
TEST_P(ManifestEntries, AreReadOrLoggedAndSkipped) {
  const ManifestCase& c = GetParam();
  ScratchDirectory scratch;
  ScratchDirectory::Write(scratch / "ui" / "sprites.json", "{\"sprites\": [" + c.entry + "]}");
  LogCapture log;
  std::string error;
  std::vector<SpriteSource> sources = ReadSpriteManifest(scratch / "ui" / "sprites.json", error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), c.errors);
  ASSERT_EQ(sources.size(), c.kept ? 1u : 0u);
  if (!c.kept) return;
  EXPECT_EQ(sources[0].path, c.path);
  EXPECT_EQ(sources[0].border, c.border);
  // The file name is resolved against the manifest's own directory, not the working directory.
  EXPECT_EQ(sources[0].file, scratch / "ui" / "icons" / "coin.svg");
}

// A border needs four numbers, none negative, or it falls back to zeros while the sprite stays. An
// entry without a text file name is dropped entirely. The last entry keeps its inner quotes,
// making it a JSON string where an object is expected.
INSTANTIATE_TEST_SUITE_P(
    Manifest, ManifestEntries,
    ::testing::Values(ManifestCase{"PathFollowsTheFileName", R"({"file": "icons/coin.svg"})", true, 0, "UI/coin", {}},
                      ManifestCase{"PathAndBorderAsWritten",
                                   R"({"file": "icons/coin.svg", "path": "UI/money", "border": [1, 2, 3, 4]})",
                                   true,
                                   0,
                                   "UI/money",
                                   {1, 2, 3, 4}},
                      ManifestCase{"NegativeBorderIsDroppedNotTheSprite",
                                   R"({"file": "icons/coin.svg", "border": [1, -2, 3, 4]})",
                                   true,
                                   1,
                                   "UI/coin",
                                   {}},
                      ManifestCase{"ShortBorderIsDroppedNotTheSprite",
                                   R"({"file": "icons/coin.svg", "border": [8, 8]})",
                                   true,
                                   1,
                                   "UI/coin",
                                   {}},
                      ManifestCase{"NoFileIsSkipped", R"({"path": "UI/coin"})", false, 1, "", {}},
                      ManifestCase{"FileNotTextIsSkipped", R"({"file": 7})", false, 1, "", {}},
                      ManifestCase{"NotAnObjectIsSkipped", R"("icons/coin.svg")", false, 1, "", {}}),
    [](const ::testing::TestParamInfo<ManifestCase>& info) { return info.param.name; });

TEST(SpriteManifest, AMissingOrMalformedManifestIsAnErrorNotACrash) {
  ScratchDirectory scratch;
  std::string error;
  EXPECT_TRUE(ReadSpriteManifest(scratch / "absent.json", error).empty());
  EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
  // In turn: JSON cut short, a root that isn't an object, and a sprites value that isn't a list.
  for (const char* text : {"{\"sprites\": [", "[]", "{\"sprites\": 3}"}) {
    ScratchDirectory::Write(scratch / "bad.json", text);
    // Cleared each time, or text left from the previous case would satisfy the check below.
    error.clear();
    EXPECT_TRUE(ReadSpriteManifest(scratch / "bad.json", error).empty()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// The two borders of 12 add up to 24, more than the picture's 20 by 10 size allows. The sprite is
// still built and registered, with a zero border and a log line naming its path. This test has no
// fixture, so it clears the library itself.
TEST(SvgRaster, ABorderWiderThanThePictureIsDroppedWithALog) {
  ScratchDirectory scratch;
  ScratchDirectory::Write(scratch / "small.svg", kTwoBands);
  SpriteLibrary::Clear();
  LogCapture log;
  SpriteAtlas atlas;
  // Fatal, because the next line uses the found sprite without a null check.
  ASSERT_EQ(atlas.Build({{"UI/small", scratch / "small.svg", {12, 0, 12, 0}}}, 1), 1);
  EXPECT_EQ(SpriteLibrary::Find("UI/small")->border, Vector4{});
  EXPECT_TRUE(Mentions(log, "UI/small"));
  SpriteLibrary::Clear();
}

}  // namespace
