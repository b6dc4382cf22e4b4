#include <gtest/gtest.h>

#include "RenderWindow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;
using testing_support::RenderWindow;

namespace {

class NearestSurface : public RenderWindow {
 protected:
  MeshRenderer* Add(const std::shared_ptr<Material>& material, Vector3 position, std::shared_ptr<Mesh> mesh) {
    SceneObject* o = SceneObject::Create("thing");
    o->transform().set_position(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->set_mesh(std::move(mesh));
    r->set_sharedMaterial(material);
    return r;
  }
};

// A faded object with several faces one behind the other over a pixel (a wall and the window
// panel on it, a roof and its parapet) must show what lies behind it as clearly as one face does.
TEST_F(NearestSurface, AFadedObjectBlendsOnlyItsNearestFaceOverWhatLiesBehind) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto backdrop = std::make_shared<Material>(Shader::Find(BuiltinShaders::kUnlit));
  backdrop->set_color(Color::red());
  Add(backdrop, {0, 0, 6}, Primitives::Quad({20, 20}));

  auto faded = std::make_shared<Material>(Shader::Find(BuiltinShaders::kOcclusion));
  faded->SetFloat("_OcclusionAlpha", 0.3f);
  // Left: one face. Right: three stacked faces of one mesh, all facing the camera.
  Add(faded, {-1.5f, 0, 0}, Primitives::Quad({2, 2}));
  auto stacked = std::make_shared<Mesh>();
  for (float z : {0.0f, 0.3f, 0.6f}) stacked->Append(*Primitives::Quad({2, 2}), Matrix4x4::Translate({0, 0, z}));
  Add(faded, {1.5f, 0, 0}, stacked);
  Render("nearest-surface");

  Color one = PixelAt(*cam, {-1.5f, 0, 0}), three = PixelAt(*cam, {1.5f, 0, 0});
  EXPECT_FALSE(Near(one, Color::red())) << "the face shows at all: " << one;
  EXPECT_TRUE(Near(one, three, 0.01f)) << "one face " << one << ", three stacked faces " << three;
}

}  // namespace
