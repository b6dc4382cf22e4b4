/*
 * Checks the meshes of the shipped characters at their levels of detail: the near mesh and the
 * coarse mesh of a body part, and the single far model held by the LodGroup. Colour and headwear
 * are recognised through the texture coordinates, whose u picks a column of the palette texture.
 * The tests first register the body templates from the shipped resource table, then instantiate a
 * body per row and read its geometry.
 */
#include "content/characters/CharacterModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/characters/CharacterPalette.h"
#include "content/characters/CharacterTemplates.h"
#include "content/match/GameSceneData.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/roster/GameConfig.h"

namespace {

using engine::Mesh;

// Loads the tuning data into a new GameConfig and registers a template for the rows of its
// resource table; Resources::Load on a row's path depends on this having run. The table is
// returned as a copy.
std::vector<game::ResInfo> ShippedLooks() {
  auto* config = engine::SceneObject::Create("config")->AddComponent<game::GameConfig>();
  EXPECT_TRUE(content::LoadGameSceneData(std::filesystem::path(THRONG_SOURCE_ASSETS) / "scenes/Game.json", {config}));
  content::RegisterCharacterTemplates(config->resCfg);
  return config->resCfg;
}

// The palette columns of headwear a mesh draws.
std::set<int> PieceColumns(const Mesh& mesh, int paletteWidth) {
  // The column is u times the palette's width, cut down to a whole number: with a width of 32, u =
  // 0.39 gives 12.48 and so column 12. Columns before FirstPiece are not headwear and are skipped.
  std::set<int> columns;
  for (engine::Vector2 uv : mesh.uv()) {
    int column = static_cast<int>(uv.x * static_cast<float>(paletteWidth));
    if (column >= static_cast<int>(content::PaletteColumn::FirstPiece)) columns.insert(column);
  }
  return columns;
}

// Half the width of a body with its arms out, m: nothing a part draws reaches further from its pivot.
constexpr float kReach = 0.45f;

TEST(CharacterModel, EveryDistanceShowsTheLooksHeadwearWithinTheBodysOutline) {
  // A single look may lose its headwear at a distance, so the demand that some piece survives is
  // made over the whole table.
  bool anyPiece = false;
  for (const game::ResInfo& row : ShippedLooks()) {
    SCOPED_TRACE(row.path);
    engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load(row.path));
    auto* head = body->transform().Find("Bip001/Spine/Head")->gameObject().GetComponent<engine::MeshRenderer>();
    auto* far = body->GetComponentInChildren<engine::LodGroup>();
    ASSERT_TRUE(head && far && head->coarseMesh());
    const int width = head->sharedMaterial()->mainTexture()->width();
    const std::set<int> full = PieceColumns(*head->mesh(), width), coarse = PieceColumns(*head->coarseMesh(), width),
                        cheap = PieceColumns(*far->mesh(), width);
    // Small pieces go first, and both cheaper levels leave out the same ones.
    EXPECT_EQ(coarse, cheap);
    // The far model may drop pieces but must not show one that the near head lacks, or headwear
    // would appear as the body moves away.
    for (int c : cheap) EXPECT_TRUE(full.count(c)) << "column " << c << " is not worn near";
    anyPiece |= !cheap.empty();
    // Near, an arm ends in a skin-coloured hand; further away the hand is too small to be worth drawing.
    auto* arm = body->transform().Find("Bip001/Spine/L_UpperArm")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(arm && arm->coarseMesh());
    // True when at least one vertex takes its colour from the skin column.
    auto skin = [&](const Mesh& mesh) {
      const int column = static_cast<int>(content::PaletteColumn::Skin);
      return std::any_of(mesh.uv().begin(), mesh.uv().end(), [&](engine::Vector2 uv) {
        return static_cast<int>(uv.x * static_cast<float>(width)) == column;
      });
    };
    EXPECT_TRUE(skin(*arm->mesh()));
    EXPECT_FALSE(skin(*arm->coarseMesh()));
    for (const auto* r : body->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      // The coarse mesh is optional, so a null is skipped here rather than failed.
      for (const Mesh* mesh : {r->mesh().get(), r->coarseMesh().get()}) {
        if (!mesh) continue;
        const engine::Bounds& b = mesh->bounds();
        // Bounds are in the mesh's own space, so this measures reach from the pivot. The larger of
        // the two sides counts: a part from -0.1 to 0.5 reaches 0.5 and fails, though its half
        // width is 0.3.
        EXPECT_LE(std::max(std::abs(b.min().x), std::abs(b.max().x)), kReach) << r->gameObject().name();
        EXPECT_LE(std::max(std::abs(b.min().z), std::abs(b.max().z)), kReach) << r->gameObject().name();
      }
    }
  }
  EXPECT_TRUE(anyPiece) << "far away, hats and hair still show";
}

TEST(CharacterModel, TheFarModelIsAFewFlatFacesNoneTurnedToTheGround) {
  // Called here for registering the templates; the returned table is not needed until the loop.
  ShippedLooks();
  EXPECT_LE(content::CharacterCheapTriangles(), 48);
  for (const game::ResInfo& row : ShippedLooks()) {
    engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load(row.path));
    const Mesh& far = *body->GetComponentInChildren<engine::LodGroup>()->mesh();
    const auto& n = far.normals();
    const auto& t = far.triangles();
    ASSERT_EQ(t.size() % 3, 0u);
    ASSERT_EQ(far.vertexCount(), static_cast<int>(n.size()));
    // Collects the vertex indices the faces use. If there are as many distinct ones as normals, no
    // vertex is left over.
    std::set<uint32_t> used(t.begin(), t.end());
    EXPECT_EQ(used.size(), n.size()) << row.path << ": a vertex no face uses is shaded for nothing";
    for (size_t i = 0; i < t.size(); i += 3) {
      // Equal normals at the three corners give the face one even shade. This means neighbouring
      // faces with different normals cannot share a vertex.
      EXPECT_EQ(n[t[i]], n[t[i + 1]]) << row.path << " face " << i / 3 << " is not flat";
      EXPECT_EQ(n[t[i]], n[t[i + 2]]) << row.path << " face " << i / 3 << " is not flat";
      // A normal with y of -0.7 points about 44 degrees below the horizontal; faces turned further
      // down would spend triangles on what a camera above does not see.
      EXPECT_GT(n[t[i]].y, -0.7f) << row.path << " face " << i / 3 << " looks at the ground";
    }
  }
}

}  // namespace
