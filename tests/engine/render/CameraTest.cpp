/*
 * Checks the camera's arithmetic between world, viewport and screen space, and how cameras are
 * chosen and ordered. The tests place cameras through MakeCamera and compare results with values
 * worked out by hand for a 540 by 960 screen, or convert a point there and back. Screen size is
 * shared by all of them, so the fixture sets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  void TearDown() override { Screen::SetSize(540, 960); }
  Camera* MakeCamera(Vector3 position, Vector3 euler) {
    SceneObject* o = SceneObject::Create("camera");
    o->transform().set_position(position);
    o->transform().set_eulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, WorldPointsLandWhereThePerspectiveSays) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;  // half-height at distance d is d
  // The aspect is 0.5625, so at distance 10 the half-width is 5.625 and a point at that x lands on
  // 270 + 270 = 540. Likewise y = -5 lands on 480 - 480 * 5 / 10 = 240.
  float aspect = 540.0f / 960.0f;
  struct Case {
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 10}, {270, 480, 10}},            // straight ahead: the centre
      {{0, 10, 10}, {270, 960, 10}},           // top edge
      {{0, -5, 10}, {270, 240, 10}},           // a quarter up
      {{10 * aspect, 0, 10}, {540, 480, 10}},  // right edge (+x is right)
      {{-5 * aspect, 0, 5}, {0, 480, 5}},      // left edge, nearer
      {{0, 0, -10}, {270, 480, -10}},          // behind: negative depth
  };
  for (const Case& c : cases) {
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    Vector3 vp = cam->WorldToViewportPoint(c.world);
    ExpectNear(vp, {c.screen.x / 540, c.screen.y / 960, c.screen.z});
  }
}

TEST_F(CameraTest, ScreenAndWorldConversionsInvertEachOther) {
  struct Case {
    bool ortho;
    Rect rect;
  } cases[] = {{false, {0, 0, 1, 1}}, {false, {0.5f, 0.25f, 0.5f, 0.5f}}, {true, {0, 0, 1, 1}}};
  for (const Case& c : cases) {
    Camera* cam = MakeCamera({3, 12, 8}, {40, 150, 0});  // a follow camera: looking down, turned
    cam->orthographic = c.ortho;
    cam->rect = c.rect;
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{5, 1, 2}, Vector3{-3, 0.5f, -12}}) {
      Vector3 screen = cam->WorldToScreenPoint(world);
      // The z of the screen point carries the depth, without which the way back would give no
      // single point.
      ExpectNear(cam->ScreenToWorldPoint(screen), world);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
      Ray ray = cam->ScreenPointToRay(screen);
      // Measured from the ray's own origin, because orthographic rays do not all start from one
      // point.
      Vector3 toPoint = world - ray.origin;
      ExpectNear(ray.direction, toPoint.normalized());  // the ray passes through the point
    }
  }
}

TEST_F(CameraTest, PixelRectFollowsTheScreenAndClipsToIt) {
  Camera* cam = MakeCamera({}, {});
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelRect(), Rect(270, 0, 270, 960));
  Screen::SetSize(1080, 1920);  // the window was resized
  EXPECT_EQ(cam->pixelRect(), Rect(540, 0, 540, 1920));
  ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {810, 960, 4});  // the centre of its half
  // On the 1080 by 1920 screen this spans x 810 to 1350 and y -960 to 960; clipping leaves 810 to
  // 1080 and 0 to 960.
  cam->rect = {0.75f, -0.5f, 0.5f, 1};
  EXPECT_EQ(cam->pixelRect(), Rect(810, 0, 270, 960));
  cam->set_pixelRect({0, 0, 540, 960});
  EXPECT_EQ(cam->rect, Rect(0, 0, 0.5f, 0.5f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
  // Holds only if no enabled camera marked main is left over from another test.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), nullptr) << "only marked cameras count";
  Camera* first = MakeCamera({}, {});
  first->isMainCamera = true;
  Camera* second = MakeCamera({}, {});
  second->isMainCamera = true;
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  DestroyImmediate(&second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), first);

  plain->depth = 5;
  first->depth = -1;
  // Lower depth comes first, so first (-1) precedes plain (5) although plain was created earlier;
  // second is already destroyed.
  std::vector<Camera*> order = Camera::allCameras();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], first);
  EXPECT_EQ(order[1], plain);
}

}  // namespace
