/*
 * Checks the quads an Image produces for filled, sliced and plain sprites, and that a sprite
 * altered in place is noticed. The tests set an image up, run CanvasSystem::Update or Prepare so
 * that its mesh is current, then measure the screen-space vertices and divide by kScale to compare
 * them in reference pixels. ImageTest::Area sums the quads, so it shows how much is covered but
 * not where; the straight fills are therefore also checked by their bounding box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiFixture.h"

using engine::Image;
using engine::Vector2;

namespace {

class ImageTest : public testing_support::UiFixture {
 protected:
  // The area the image's quads cover, in reference pixels (each quad as two triangles).
  static float Area(Image& image) {
    engine::CanvasSystem::Update();
    const auto& v = image.screenMesh().vertices;
    float area = 0;
    // Half the cross product of two edges; fabs makes the winding order irrelevant. For (0,0),
    // (4,0), (4,2) it is |4 * 2 - 4 * 0| / 2 = 4.
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
      return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    // Writing the bound as q + 3 < size keeps an empty mesh out of the loop without subtracting
    // from an unsigned size, so a fill of nothing measures 0.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      area += tri(v[q].position, v[q + 1].position, v[q + 2].position) +
              tri(v[q].position, v[q + 2].position, v[q + 3].position);
    }
    // An area grows with the square of the scale: at a scale of 2, a 200 x 100 image covers 80000
    // screen pixels, and 80000 / 4 gives back 20000.
    return area / (kScale * kScale);
  }
};

TEST_F(ImageTest, FillTypesCoverTheirShareOfTheRectangle) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    float amount;
    bool preserveAspect;
    float area;  // of a 200 x 100 rectangle
  } cases[] = {
      {"horizontal half", Image::FillMethod::Horizontal, 0.5f, false, 10000},
      {"vertical quarter", Image::FillMethod::Vertical, 0.25f, false, 5000},
      {"radial quarter", Image::FillMethod::Radial360, 0.25f, false, 5000},
      {"radial half", Image::FillMethod::Radial360, 0.5f, false, 10000},
      {"radial three quarters", Image::FillMethod::Radial360, 0.75f, false, 15000},
      {"radial whole", Image::FillMethod::Radial360, 1, false, 20000},
      {"nothing", Image::FillMethod::Horizontal, 0, false, 0},
      {"whole, a square sprite kept square", Image::FillMethod::Horizontal, 1, true, 10000},
  };
  for (const Case& c : cases) {
    // With preserveAspect the square sprite fits the 100 height, so it covers 100 x 100 = 10000 of
    // the 20000. A radial quarter starting on an axis is one 100 x 50 quadrant, 5000.
    Image* image = ImageOn(Element(c.what, root, {200, 100}), MakeSprite({64, 64}));
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(c.method);
    image->set_fillAmount(c.amount);
    image->set_preserveAspect(c.preserveAspect);
    EXPECT_NEAR(Area(*image), c.area, 1) << c.what;
  }
}

TEST_F(ImageTest, StraightFillsGrowAlongTheirAxisFromTheirStartingSide) {
  // A 200 x 100 rectangle centred on the canvas's origin, filled to a quarter.
  struct Case {
    const char* what;
    Image::FillMethod method;
    bool reversed;
    // Lower left corner, then size, relative to the rectangle's centre. A quarter of the 200 width
    // is 50, so a fill from the right starts at 100 - 50 = 50; a quarter of the height is 25, so
    // one from the top starts at 50 - 25 = 25.
    engine::Rect covered;
  } cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, false, {-100, -50, 50, 100}},
      {"horizontal from the right", Image::FillMethod::Horizontal, true, {50, -50, 50, 100}},
      {"vertical from the bottom", Image::FillMethod::Vertical, false, {-100, -50, 200, 25}},
      {"vertical from the top", Image::FillMethod::Vertical, true, {-100, 25, 200, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image* image = ImageOn(Element(c.what, root, {200, 100}), MakeSprite({64, 64}));
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(c.method);
    image->set_fillReversed(c.reversed);
    image->set_fillAmount(0.25f);
    engine::CanvasSystem::Update();
    const auto& v = image->screenMesh().vertices;
    // A straight fill stays a single quad; stopping here also protects the read of v[0] below.
    ASSERT_EQ(v.size(), 4u);
    const Vector2 centre = engine::RectOf(image->gameObject()).screenRect().center();
    Vector2 lo = v[0].position, hi = v[0].position;
    // Taking the extremes of all four corners makes the check independent of the vertex order.
    for (const auto& p : v) {
      lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
      hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    lo = (lo - centre) / kScale, hi = (hi - centre) / kScale;
    testing_support::ExpectRectNear({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, c.covered);
  }
}

TEST_F(ImageTest, ABorderOnAnyOneSideIsEnoughToSlice) {
  const engine::Vector4 borders[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (const engine::Vector4& border : borders) {
    Image* image = ImageOn(Element("sliced", root, {200, 100}), MakeSprite({64, 64}, border));
    image->set_type(Image::Type::Sliced);
    engine::CanvasSystem::Update();
    // Four vertices are one quad, the unsliced picture; a border on one side must already split
    // it.
    EXPECT_GT(image->screenMesh().vertices.size(), 4u)
        << "more than one quad:" << border.x << " " << border.y << " " << border.z << " " << border.w;
  }
}

TEST_F(ImageTest, SlicedImagesKeepTheirCornersAndSqueezeThemInSmallRectangles) {
  Image* image = ImageOn(Element("sliced", root, {200, 100}), MakeSprite({64, 64}, {16, 16, 16, 16}));
  image->set_type(Image::Type::Sliced);
  engine::CanvasSystem::Update();
  const auto& v = image->screenMesh().vertices;
  ASSERT_EQ(v.size(), 9u * 4);
  // The lower-left corner piece is 16 x 16 reference pixels and samples the texture's corner quarter.
  EXPECT_NEAR((v[2].position.x - v[0].position.x) / kScale, 16, 1e-3f);
  EXPECT_NEAR(v[2].uv.x, 0.25f, 1e-4f);
  EXPECT_NEAR(Area(*image), 200 * 100, 1);
  // Two borders of 16 need 32 of width and only 20 is there. Unsqueezed, the two side columns
  // alone would cover 2 * 16 * 100 = 3200, more than the 2000 expected.
  engine::RectOf(image->gameObject()).set_sizeDelta({20, 100});  // narrower than both borders
  EXPECT_NEAR(Area(*image), 20 * 100, 1);
  image->SetNativeSize();
  EXPECT_EQ(engine::RectOf(image->gameObject()).sizeDelta(), Vector2(64, 64));
}

}  // namespace

namespace {

class ImageRefreshTest : public testing_support::UiFixture {};

TEST_F(ImageRefreshTest, ASpriteRedrawnInPlaceAtAnotherDensityIsPickedUp) {
  // Held here as a non-const pointer so that the test can alter the very sprite the image refers
  // to.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = std::make_shared<engine::Texture>(64, 64);
  sprite->uv = {0, 0, 0.5f, 0.5f};
  sprite->size = {64, 64};
  Image* image = ImageOn(Element("icon", root), sprite);
  engine::CanvasSystem::Prepare();
  uint64_t version = image->meshVersion();
  engine::CanvasSystem::Prepare();
  EXPECT_EQ(image->meshVersion(), version);
  // Nothing tells the image about this write: Prepare itself has to find that the sprite's uv
  // differs from what the mesh was built with.
  sprite->uv = {0.5f, 0.5f, 0.5f, 0.5f};  // as the atlas does on a rescale
  const engine::OverlayDrawData& data = engine::CanvasSystem::Prepare();
  EXPECT_NE(image->meshVersion(), version);
  // The icon is the one graphic on the canvas, so vertex 0 is its corner and carries the new uv's
  // left edge.
  EXPECT_FLOAT_EQ(data.vertices[0].uv.x, 0.5f);
}

}  // namespace
