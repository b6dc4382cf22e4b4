/*
 * Renders a small street with four coloured crowds and checks in the finished picture that the
 * colours can still be told apart. Add() and Lit() build the scene from primitives, Render() draws
 * it, and PixelAt() reads back the pixel where a world position appears. The crowd centres are
 * computed by the same formula when placing and when sampling, so the two must be changed
 * together.
 */
#include <gtest/gtest.h>

#include <set>

#include "RenderWindow.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;
using testing_support::RenderWindow;

namespace {

class Look : public RenderWindow {
 protected:
  // The position is local: relative to the parent when one is given, otherwise a world position.
  MeshRenderer* Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 at,
                    Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create("part", parent);
    o->transform().set_localPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->set_mesh(mesh);
    r->set_sharedMaterial(material);
    return r;
  }
  static std::shared_ptr<Material> Lit(Color c) {
    auto m = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit));
    m->set_color(c);
    return m;
  }
};

// A street corner seen by a follow camera from behind and above: the lit look with shadows and
// fog should keep four crowds apart by colour. The shot is saved for a human look as well.
TEST_F(Look, AFollowCameraSeesFourCrowdsApartOnAStreet) {
  SceneObject* sun = SceneObject::Create("sun");
  sun->transform().set_eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  Add(Primitives::Plane({80, 80}), Lit({0.42f, 0.44f, 0.47f, 1}), {0, 0, 0});        // asphalt
  Add(Primitives::Box({6, 0.2f, 80}), Lit({0.75f, 0.74f, 0.7f, 1}), {-7, 0.1f, 0});  // pavement
  auto building = Primitives::Box({8, 1, 8});
  Color walls[] = {{0.93f, 0.82f, 0.66f, 1}, {0.7f, 0.78f, 0.86f, 1}, {0.85f, 0.65f, 0.6f, 1}};
  for (int i = 0; i < 6; ++i) {
    MeshRenderer* b = Add(building, Lit(walls[i % 3]), {-14, 0, -20.0f + 10 * static_cast<float>(i)});
    // Heights run 6, 10, 14 and repeat. The box is 1 high and centred on its origin, so after
    // scaling it is raised by half its height to stand on the ground, replacing the position
    // passed to Add().
    float height = 6 + 4 * static_cast<float>(i % 3);
    b->transform().set_localScale({1, height, 1});
    b->transform().set_localPosition({-14, height / 2, -20.0f + 10 * static_cast<float>(i)});
  }

  Color crowds[] = {{0.95f, 0.25f, 0.2f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.98f, 0.8f, 0.15f, 1}, {0.3f, 0.8f, 0.35f, 1}};
  auto body = Primitives::Capsule(0.3f, 1.1f, 10);
  auto head = Primitives::Icosphere(0.22f, 1);
  for (int c = 0; c < 4; ++c) {
    auto skin = Lit(crowds[c]);
    // The centres form a 2 by 2 layout: x is -2 or 2, z is 2 or 7. Crowd 3, for example, gets 3 %
    // 2 = 1 and 3 / 2 = 1, so (2, 0, 7).
    Vector3 centre{-2.0f + 4 * static_cast<float>(c % 2), 0, 2.0f + 5 * static_cast<float>(c / 2)};
    for (int i = 0; i < 25; ++i) {
      SceneObject* member = SceneObject::Create("member");
      // A 5 by 5 grid with 0.7 between neighbours, from -1.4 to 1.4. Member 12 has column 2 and
      // row 2, so it stands exactly on the centre that is sampled later.
      member->transform().set_position(
          centre + Vector3{static_cast<float>(i % 5) * 0.7f - 1.4f, 0, static_cast<float>(i / 5) * 0.7f - 1.4f});
      member->AddComponent<BlobShadow>();
      Add(body, skin, {0, 0.55f, 0}, &member->transform());
      Add(head, skin, {0, 1.3f, 0}, &member->transform());
    }
  }
  // From behind and above the player, looking down at about 45 degrees.
  Camera* cam = MakeCamera({0, 11, -8}, {0, 0, 4});
  Render("look");

  // Each crowd's centre shows its own colour family (the strongest channel matches).
  for (int c = 0; c < 4; ++c) {
    // The height 1.3 is where the heads are placed, so the sample aims at the head of the middle
    // member.
    Vector3 centre{-2.0f + 4 * static_cast<float>(c % 2), 1.3f, 2.0f + 5 * static_cast<float>(c / 2)};
    Color seen = PixelAt(*cam, centre);
    const Color& want = crowds[c];
    // Gives 0, 1 or 2 for red, green or blue; on a tie the earlier channel wins.
    auto strongest = [](Color x) { return x.r >= x.g && x.r >= x.b ? 0 : (x.g >= x.b ? 1 : 2); };
    // Yellow's strongest channel is red, the same as the first crowd's, so it is recognised by
    // high red and green with low blue instead.
    if (c == 2) {
      EXPECT_TRUE(seen.r > 0.5f && seen.g > 0.4f && seen.b < 0.3f) << "yellow crowd " << seen;
    } else {
      EXPECT_EQ(strongest(seen), strongest(want)) << "crowd " << c << " " << seen;
    }
  }
}

}  // namespace
