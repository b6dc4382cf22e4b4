/*
 * Checks the geometry that drawing rests on: placement and projection matrices, the built-in
 * shapes, and the mesh container's own rules. Matrices are compared with the transform hierarchy
 * or with points whose result can be worked out by hand. Shapes are checked for triangle winding
 * against their normals, and meshes for keeping vertices, colours and indices consistent when
 * parts are appended or bad data is set.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Primitives.h"
#include "engine/render/TransformMatrix.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Matrix4x4, PlacementMatrixAgreesWithTheTransformHierarchy) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->transform().set_localPosition({3, -1, 2});
  parent->transform().set_localRotation(Quaternion::Euler(20, 130, -15));
  parent->transform().set_localScale({2, 2, 2});
  SceneObject* child = SceneObject::Create("child", &parent->transform());
  child->transform().set_localPosition({0.5f, 1, -2});
  child->transform().set_localRotation(Quaternion::Euler(-40, 10, 75));

  Matrix4x4 m = LocalToWorldMatrix(child->transform());
  // The origin tests the translation alone; the other two points bring in rotation and scale from
  // both levels.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4, 0.5f, 9}}) {
    ExpectNear(m.MultiplyPoint3x4(p), child->transform().TransformPoint(p));
  }
  // The child's world position is the image of its local origin, so the inverse must take it back
  // to zero.
  ExpectNear(m.inverse().MultiplyPoint3x4(child->transform().position()), Vector3::zero());
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero()) << "a singular matrix inverts to zero";
}

TEST(Matrix4x4, PerspectiveMapsTheNearAndFarPlanesToTheDepthRange) {
  // The view looks along -z with near 1 and far 100, mapped to depths -1 and 1. At 90 degrees the
  // half width equals the distance, so (10, 10, -10) lands on the corner (1, 1), with the same
  // depth as the point straight ahead at -10.
  Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
  ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});
  ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1});
  ExpectNear(p.MultiplyPoint({10, 10, -10}), {1, 1, p.MultiplyPoint({0, 0, -10}).z});
}

// Every triangle of every primitive winds clockwise seen from the side its normals face, so
// back-face culling keeps exactly the outside.
TEST(Primitives, TrianglesFaceTheWayTheirNormalsPoint) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  };
  // The short capsule is a special case: its two radii add up to 1, more than its height of 0.2.
  Case cases[] = {{"box", Primitives::Box({1, 2, 3})},
                  {"quad", Primitives::Quad()},
                  {"plane", Primitives::Plane({4, 4})},
                  {"cylinder", Primitives::Cylinder(0.5f, 2, 7)},
                  {"icosphere", Primitives::Icosphere(1, 2)},
                  {"capsule", Primitives::Capsule(0.3f, 1.8f, 10)},
                  {"short capsule", Primitives::Capsule(0.5f, 0.2f, 8)}};
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    ASSERT_GT(m.triangleCount(), 0) << c.name;
    ASSERT_EQ(m.normals().size(), m.vertices().size()) << c.name;
    int wrong = 0;
    for (size_t i = 0; i < m.triangles().size(); i += 3) {
      uint32_t a = m.triangles()[i], b = m.triangles()[i + 1], d = m.triangles()[i + 2];
      // The cross product points to the side from which the corners run clockwise. For (0,0,0),
      // (0,1,0), (1,0,0) it is (0,0,-1), the side seen by a camera looking along +z.
      Vector3 face = Vector3::Cross(m.vertices()[b] - m.vertices()[a], m.vertices()[d] - m.vertices()[a]);
      // Collapsed triangles have no direction to compare, and their tiny cross product would give
      // a sign made of rounding noise.
      if (face.sqrMagnitude() < 1e-12f) continue;  // poles of lat-long spheres
      // Only the sign of the dot product matters, so the sum of the corner normals serves without
      // being normalised.
      Vector3 normal = m.normals()[a] + m.normals()[b] + m.normals()[d];
      if (Vector3::Dot(face, normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
  EXPECT_EQ(Primitives::Box({1, 2, 3})->bounds().size(), Vector3(1, 2, 3));
  Bounds capsule = Primitives::Capsule(0.3f, 1.8f)->bounds();
  // The height of 1.8 includes the round caps, and the width is twice the radius of 0.3.
  EXPECT_NEAR(capsule.size().y, 1.8f, 1e-4f);
  EXPECT_NEAR(capsule.size().x, 0.6f, 1e-4f);
}

TEST(Mesh, AppendPlacesTheOtherMeshAndKeepsAttributesAligned) {
  Mesh body;
  body.Append(*Primitives::Box());
  auto head = Primitives::Icosphere(0.5f, 1, Color::red());
  body.Append(*head, Matrix4x4::TRS({0, 2, 0}, Quaternion::identity(), Vector3::one()));
  // A box has 6 faces with 4 vertices and 2 triangles each, so 24 vertices and 36 indices come
  // before the head's.
  EXPECT_EQ(body.vertexCount(), 24 + head->vertexCount());
  EXPECT_EQ(body.colors().size(), body.vertices().size());
  EXPECT_EQ(body.triangles().size(), 36 + head->triangles().size());
  EXPECT_EQ(body.colors().back(), Color::red());
  // The head has radius 0.5 and sits at y = 2, so the top is 2.5; the bottom is still the box's
  // -0.5.
  EXPECT_NEAR(body.bounds().max().y, 2.5f, 1e-4f);
  EXPECT_NEAR(body.bounds().min().y, -0.5f, 1e-4f) << "the bounds still hold the first part";
  // The appended triangles index the appended vertices.
  for (size_t i = 36; i < body.triangles().size(); ++i) EXPECT_GE(body.triangles()[i], 24u);
}

TEST(Mesh, MismatchedAttributesAndIndicesAreRejectedAndLogged) {
  LogCapture log;
  Mesh m;
  m.set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_TRUE(m.set_triangles({0, 1, 2}));
  // Taken after the accepted calls, so any later change would have to come from one of the
  // rejected ones.
  uint64_t version = m.version();
  EXPECT_FALSE(m.set_triangles({0, 1, 3})) << "index past the vertices";
  EXPECT_FALSE(m.set_triangles({0, 1})) << "not whole triangles";
  EXPECT_FALSE(m.set_colors({Color::red()}));
  EXPECT_EQ(m.triangleCount(), 1);
  EXPECT_TRUE(m.colors().empty());
  EXPECT_EQ(m.version(), version) << "rejected input changes nothing";
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 3u);
  // Shrinking the vertices under existing triangles drops them instead of leaving bad indices.
  m.set_vertices({{0, 0, 0}});
  // With a single vertex left, the old indices 1 and 2 would point past the end.
  EXPECT_EQ(m.triangleCount(), 0);
}

}  // namespace
