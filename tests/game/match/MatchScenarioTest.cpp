/*
 * Plays one seeded match of nine competitors from start to end and checks its totals instead of an
 * exact result. Arena reshapes the fixture's config and adds physics and spawners, Play steps the
 * match and gathers an Outcome, and the test holds that against the scene's own counters. Arena
 * has to run before MakeScene, because the scene builds its robots from the config.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "MatchFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/app/AndroidSimulate.h"
#include "game/crowd/RoleSpawner.h"

using game::MsgType;
using game::RoleState;
using game::SceneState;
using match_test::MatchWorld;

namespace {

// A whole match with eight robots on open ground between two spawners of neutral people, the
// player's leader standing still, and everything else real: robots' behaviour, paths, physics and
// conversion by contact.
class MatchScenario : public MatchWorld {
 protected:
  static constexpr float kLength = 30;  // s of match

  struct Outcome {
    std::string ranking;  // rank order: name, score, kills, state
    int conversions = 0;
    int deaths = 0;
    // Counted by Play from state changes alone, so it can be checked against the scene's
    // reliveCount.
    int relives = 0;
    int frames = 0;
  };

  void Arena() {
    config->robotNum = 8;
    config->robotBornPos.clear();
    config->robotBornAngle.clear();
    for (int i = 0; i < config->robotNum; ++i) {
      // The robots stand on a circle of radius 14, 45 degrees apart: slot 0 at (14, 0, 0), slot 2
      // at about (0, 0, 14).
      float a = 45.0f * i * engine::Mathf::Deg2Rad;
      config->robotBornPos.push_back({14 * std::cos(a), 0, 14 * std::sin(a)});
      config->robotBornAngle.push_back({0, 45.0f * i, 0});
    }
    config->freeResID = 12;
    config->freeSpeed = 3;
    config->robotSearchRadius = config->robotPursuitRadius = 9;
    contacts->infectiousRange = 1;
    contacts->nonNnfectiousTime = 0.5f;
    engine::SceneObject::Create("physics")->AddComponent<game::AndroidSimulate>();
    for (float x : {-10.0f, 10.0f}) {
      engine::SceneObject* spawner = engine::SceneObject::Create("spawner");
      // Kept inactive until its fields are filled in, so the spawner does not start without its
      // born point and range.
      spawner->SetActive(false);
      spawner->set_layer(20);
      auto* people = spawner->AddComponent<game::RoleSpawner>();
      people->maxNum = 25;
      people->bornInterval = 0.1f;
      engine::SceneObject* point = engine::SceneObject::Create("born", &spawner->transform());
      point->transform().set_position({x, 0, 0});
      people->bornPosProxy = point;
      auto* box = engine::SceneObject::Create("wander", &spawner->transform())->AddComponent<engine::BoxCollider>();
      box->transform().set_position({x, 0, 0});
      // Sixteen wide around x = -10 and x = 10, the two areas cover -18 to -2 and 2 to 18 and do
      // not overlap.
      box->set_size({16, 1, 30});
      box->set_isTrigger(true);
      people->range = box;
      spawner->SetActive(true);
    }
  }

  Outcome Play(uint32_t seed) {
    engine::Random::InitState(seed);
    Arena();
    Outcome out;
    // Each role on its own: one robot may come back in the frame another dies.
    std::map<const game::Role*, RoleState> was;
    // Counts every RoleDie message sent, whether or not the scene acts on it.
    Heard died(MsgType::RoleDie);
    MakeScene(kLength);
    Send(MsgType::StartFight);
    // The limit is 30 * 30 + 30 = 930 frames, one second over the match, so a match that never
    // ends fails the checks instead of hanging.
    while (scene->State() != SceneState::Complate && out.frames < static_cast<int>(kLength * 30) + 30) {
      Frames(1);
      ++out.frames;
      for (const auto& role : Roster().Roles()) {
        // On first sight the role is inserted and added is true, so there is no earlier state to
        // compare. After that the entry holds the state of the previous frame, and a change from
        // Dead to Fight is one relive.
        auto [at, added] = was.try_emplace(role.get(), role->state);
        if (!added && at->second == RoleState::Dead && role->state == RoleState::Fight) ++out.relives;
        at->second = role->state;
      }
    }
    // Sorted as a copy, since Robot finds its slot by the roster's own order.
    std::vector<std::shared_ptr<game::Role>> ranked = Roster().Roles();
    std::ranges::sort(ranked, {}, [](const auto& r) { return r->Rank(); });
    std::ostringstream text;
    for (const auto& r : ranked) {
      text << r->Rank() << " " << r->Name() << " " << r->Score() << " " << r->KillCount() << " "
           << static_cast<int>(r->state) << "\n";
    }
    out.ranking = text.str();
    out.conversions = contacts->conversions;
    out.deaths = died.count;
    return out;
  }
};

TEST_F(MatchScenario, AWholeMatchConvertsKillsAndRelives) {
  const Outcome match = Play(11);
  // Thirty seconds are 900 frames; the three extra leave room for the frame that starts the fight,
  // the one that passes the limit and float rounding.
  EXPECT_GE(match.frames, static_cast<int>(kLength * 30));
  EXPECT_LE(match.frames, static_cast<int>(kLength * 30) + 3);
  EXPECT_EQ(scene->State(), SceneState::Complate);
  EXPECT_EQ(Roster().RoleCount(), 9);
  EXPECT_GT(match.conversions, 0);
  EXPECT_GT(match.deaths, 0) << match.ranking;
  EXPECT_GT(match.relives, 0) << match.ranking;
  EXPECT_EQ(scene->reliveCount, match.relives);
  for (const auto& role : Roster().Roles()) {
    EXPECT_TRUE(role->state == RoleState::Complate || role->state == RoleState::Dead) << role->Name();
  }
}

}  // namespace
