#include "game/crowd/CollectSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CrowdFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/pathing/NavMeshHelp.h"

using game::CollectSpawner;
using game::MemberPtr;
using game::MsgCenter;
using game::MsgType;
using game::PlayerData;

namespace {

// The crowd world with a player record, a skin table whose collect skin wears body A, and a
// walkable area of two triangles far from the origin.
class CollectPieces : public crowd_test::CrowdWorld {
 protected:
  static constexpr int kPieces = 4;
  void SetUp() override {
    CrowdWorld::SetUp();
    engine::Prefs::Open(dir.path());
    // The resid values are kSkinB (2) and kSkinA (1) of the base fixture, so they have to change
    // together with the ids in its GameConfig table.
    ScratchDirectory::Write(dir / "Config/Json/SkinConfig.json",
                            R"({"dataMaps":[{"unlock":1,"resid":2,"use":1,"img":"B"},)"
                            R"({"unlock":7,"resid":1,"use":3,"img":"A"}]})");
    game::BaseArchive<>::UseFolders(dir.path(), dir / "no-assets");
    game::ConfigControl::ResetForTests();
    {
      engine::LogCapture quiet;  // the helper looks for a loaded mesh on creation; this world has none
      walkable = engine::SceneObject::Create("arena")->AddComponent<game::NavMeshHelp>();
    }
    // Two triangles with legs of 3, near (100, 100) and (-50, -50). Neither contains the origin,
    // so a piece left unplaced at (0, 0, 0) fails the position check.
    walkable->vertices = {{100, 0, 100}, {103, 0, 100}, {100, 0, 103}, {-50, 0, -50}, {-47, 0, -50}, {-50, 0, -47}};
    walkable->indices[walkable->preArea] = {0, 1, 2, 3, 4, 5};
    marker = engine::SceneObject::Create("marker");
    marker->SetActive(false);
    engine::SceneObject* holder = engine::SceneObject::Create("pieces");
    holder->set_layer(CollectSpawner::kPieceLayer);
    // Inactive while the component is added and filled in, so count and effect are set before the
    // activation below lets the spawner start.
    holder->SetActive(false);
    spawner = holder->AddComponent<CollectSpawner>();
    spawner->count = kPieces;
    spawner->effect = marker;
    holder->SetActive(true);
  }
  // The runtime goes first, while Prefs is still open, so that objects on their way out do not
  // outlive the store they may use.
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Prefs::Close();
    game::ConfigControl::ResetForTests();
  }
  std::vector<MemberPtr> Pieces() {
    std::vector<MemberPtr> out;
    spawner->Foreach([&](const MemberPtr& m) { out.push_back(m); });
    return out;
  }
  void StartMatch() {
    // Has to precede StartFight: this pass decides which skin is being collected, and the spawner
    // depends on that answer when it places pieces.
    PlayerData::Instance().AllSkinState();
    MsgCenter::Instance().SendMsg(MsgType::StartFight);
    Frames(3);  // the bodies arrive through the role builder
  }

  // Inside (or on the edge of) one of the area's triangles, on the floor.
  bool OnWalkableTriangle(engine::Vector3 p) const {
    const std::vector<int>& list = walkable->indices.at(walkable->preArea);
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      engine::Vector3 a = walkable->vertices[list[i]], b = walkable->vertices[list[i + 1]],
                      c = walkable->vertices[list[i + 2]];
      // Twice the signed area of the triangle u, v, q on the floor plane; the sign tells on which
      // side of the edge from u to v the point lies.
      auto side = [](engine::Vector3 u, engine::Vector3 v, engine::Vector3 q) {
        return (v.x - u.x) * (q.z - u.z) - (v.z - u.z) * (q.x - u.x);
      };
      float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
      // Only a mix of signs means outside, so either winding works. For the first triangle (101,
      // 101) gives 3, 3, 3 and is inside, while (0, 0) gives -300 for the first edge and 609 for
      // the second. The tolerance lets points on an edge count as inside.
      bool negative = d1 < -1e-4f || d2 < -1e-4f || d3<-1e-4f, positive = d1> 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
      if (!(negative && positive) && std::abs(p.y) < 1e-4f) return true;
    }
    return false;
  }

  // Destroyed with the fixture, which GoogleTest does after TearDown, so the folder outlasts
  // Prefs.
  ScratchDirectory dir;
  game::NavMeshHelp* walkable = nullptr;
  engine::SceneObject* marker = nullptr;
  CollectSpawner* spawner = nullptr;
};

TEST_F(CollectPieces, EnlargedStillMarkedPiecesOfTheCollectSkinStandOnWalkablePoints) {
  StartMatch();
  std::vector<MemberPtr> pieces = Pieces();
  ASSERT_EQ(pieces.size(), size_t(kPieces));
  for (const MemberPtr& piece : pieces) {
    game::MemberProxy* body = piece->Proxy();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(piece->curResID, kSkinA) << "the skin being collected";
    engine::Vector3 at = body->transform().position();
    EXPECT_TRUE(OnWalkableTriangle(at)) << at.x << "," << at.z;
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 2);
    EXPECT_EQ(body->infectious->flag, 1);
    EXPECT_FALSE(piece->Enabled()) << "a piece stands still";
    EXPECT_FALSE(body->collider->enabled()) << "robots' searches must not find it";
    engine::SceneObject* effect = spawner->EffectOf(piece.get());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_NEAR((effect->transform().position() - at).magnitude(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(effect->transform().localScale().x, 2);
  }
}

TEST_F(CollectPieces, NothingIsPlacedWhileNoSkinIsBeingCollected) {
  PlayerData::Instance().AddSkinColloectNum(3);  // enough: the next unlock pass completes the only collect skin
  StartMatch();
  EXPECT_EQ(PlayerData::Instance().CurrentColloectResID(), -1);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_EQ(spawner->effectCount(), 0u);
}

TEST_F(CollectPieces, ThePlayersLeaderCollectsAPieceOnceAndOnlyItsMarkerGoes) {
  StartMatch();
  std::vector<MemberPtr> pieces = Pieces();
  ASSERT_EQ(pieces.size(), size_t(kPieces));
  // The others out of reach, wherever the draw put them.
  for (size_t i = 1; i < pieces.size(); ++i) pieces[i]->Proxy()->transform().set_position({500.0f + 10 * i, 0, 0});
  engine::Vector3 at = pieces[0]->Proxy()->transform().position();
  // Without members only the leader's own body, 0.3 from the piece and within the contact range of
  // 1, can do the collecting.
  auto* player = Competitor(21, kSkinB, at + engine::Vector3{0.3f, 0, 0}, 0);
  player->local = true;
  // Fetched before the contact, because the spawner gives up the marker of a piece once it is
  // collected.
  engine::SceneObject* taken = spawner->EffectOf(pieces[0].get());
  Frames(10);  // touching for many batches
  // Ten frames last 0.33 s against a cooldown of 0.05 s, time enough for several contacts, so a
  // total of 1 shows that a collected piece stops taking part.
  EXPECT_EQ(PlayerData::Instance().GetSkinColloectNum(), 1);
  EXPECT_EQ(spawner->Count(), kPieces - 1);
  EXPECT_EQ(spawner->effectCount(), size_t(kPieces - 1));
  EXPECT_FALSE(taken->activeSelf());
  for (size_t i = 1; i < pieces.size(); ++i) EXPECT_NE(spawner->EffectOf(pieces[i].get()), nullptr);

  // A message about a member the spawner never placed changes nothing.
  MsgCenter::Instance().SendMsg(MsgType::CollectMsg, {std::make_shared<game::LeaderMember>()});
  EXPECT_EQ(spawner->effectCount(), size_t(kPieces - 1));
}

TEST_F(CollectPieces, TheEndOfAMatchPutsEveryPieceAndMarkerAwayForReuse) {
  StartMatch();
  MsgCenter::Instance().SendMsg(MsgType::GameEnd);
  EXPECT_EQ(spawner->Count(), 0);
  EXPECT_EQ(spawner->effectCount(), 0u);
  EXPECT_EQ(spawner->effectPool().usedCount(), 0u);
  ASSERT_EQ(spawner->effectPool().freeCount(), size_t(kPieces));

  StartMatch();  // the next match reuses the same markers
  // No free marker together with four in use proves the reuse: fresh copies would have left the
  // four old ones free.
  EXPECT_EQ(spawner->effectPool().freeCount(), 0u);
  EXPECT_EQ(spawner->effectPool().usedCount(), size_t(kPieces));
  // The scale must not build up between matches; doubling a reused marker again would give 4.
  for (const MemberPtr& piece : Pieces())
    EXPECT_FLOAT_EQ(spawner->EffectOf(piece.get())->transform().localScale().x, 2);
}

TEST_F(CollectPieces, RestartsFromTheDeathScreenKeepOneSetOut) {
  // A revive or a way home sends GameRestart and never GameEnd; five restarts must not pile up.
  for (int match = 1; match <= 5; ++match) {
    SCOPED_TRACE(match);
    StartMatch();
    EXPECT_EQ(spawner->Count(), kPieces);
    EXPECT_EQ(spawner->effectCount(), size_t(kPieces));
    EXPECT_EQ(spawner->effectPool().usedCount(), size_t(kPieces));
    MsgCenter::Instance().SendMsg(MsgType::GameRestart);
    EXPECT_EQ(spawner->Count(), 0);
    EXPECT_EQ(spawner->effectPool().usedCount(), 0u);
  }
  // A spawner switched off stops listening: restarts elsewhere leave its pieces alone.
  StartMatch();
  spawner->gameObject().SetActive(false);
  MsgCenter::Instance().SendMsg(MsgType::GameRestart);
  EXPECT_EQ(spawner->Count(), kPieces);
}

}  // namespace
