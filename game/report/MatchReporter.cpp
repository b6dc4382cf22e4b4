/*
 * Turns game messages into one record per match. The fight message opens the record and notes the
 * running totals, and frames are counted until the match is decided. The end or the player's death
 * fills in the outcome, then the restart message adds what was paid and hands the record out.
 * Gains are differences against the totals noted at the start, so the later messages are ignored
 * while no record is open.
 */
#include "game/report/MatchReporter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"

namespace game {

namespace {

const char* StateName(RoleState state) {
  switch (state) {
    case RoleState::Init: return "Init";
    case RoleState::Fight: return "Fight";
    case RoleState::Dead: return "Dead";
    case RoleState::Complate: return "Complate";
  }
  return "Init";
}

int Conversions() {
  InfectiousSystem* s = InfectiousSystem::Existing();
  return s ? s->conversions : 0;
}

int Deaths() {
  InfectiousSystem* s = InfectiousSystem::Existing();
  return s ? s->deaths : 0;
}

}  // namespace

// Adds the exp of each level passed to the difference of the two remainders. From level 2 with 30
// to level 4 with 10, where rows 2 and 3 hold 100 and 150: 10 - 30 + 100 + 150 = 230. A level
// without a row adds nothing.
int MatchReporter::ExperienceBetween(int fromLevel, int fromExp, int toLevel, int toExp) {
  int gathered = toExp - fromExp;
  ConfigControl* control = ConfigControl::instance();
  for (int level = fromLevel; level < toLevel && control; ++level) {
    if (auto row = control->LevelConf().GetValueById(level)) gathered += row->exp;
  }
  return gathered;
}

void MatchReporter::Listen(bool listen) {
  auto& hub = MsgCenter::Instance();
  auto apply = [&](MsgType type, void (MatchReporter::*handler)(MsgType, const MsgArgs&)) {
    hub.Observe(type, EventListenerDelegate::Bind(this, handler), listen);
  };
  apply(MsgType::GameFight, &MatchReporter::OnFight);
  apply(MsgType::GameEnd, &MatchReporter::OnOver);
  apply(MsgType::LocalPlayerDie, &MatchReporter::OnOver);
  apply(MsgType::GameRestart, &MatchReporter::OnRestart);
}

void MatchReporter::OnEnable() { Listen(true); }
void MatchReporter::OnDisable() { Listen(false); }

// A record still open is replaced without being reported.
void MatchReporter::OnFight(MsgType, const MsgArgs&) {
  current = MatchRecord{};
  over = false;
  fightStart = engine::Time::timeAsDouble();
  engine::Log::Info("match", "match " + std::to_string(played + 1) + " started");
  conversionsAtStart = Conversions();
  deathsAtStart = Deaths();
  PlayerData& data = PlayerData::Instance();
  goldAtStart = data.GetGoldNum();
  levelAtStart = data.GetPlayerLevel();
  expAtStart = data.GetPlayerExp();
}

void MatchReporter::Update() {
  if (current && !over) ++current->frames;
}

// The match is decided at its end or at the player's death; what the screens pay comes later.
void MatchReporter::OnOver(MsgType type, const MsgArgs&) {
  if (!current) return;
  // After a death only the ranking is taken anew; time, conversions, deaths and relives stay as
  // they were at that moment.
  if (type == MsgType::GameEnd) {
    // A player who waited on the death screen is paid by the final ranking: the report keeps it too.
    if (over)
      TakeRanking();
    else
      TakeOutcome();
    return;
  }
  if (over) return;
  engine::Log::Info("match", "the player's crowd was taken in match " + std::to_string(played + 1));
  TakeOutcomeMidMatch();
}

// Mid-match the last recount may be half a second old, and the player's crowd just gone.
void MatchReporter::TakeOutcomeMidMatch() {
  PlayerManager::Instance().RecountRank();
  TakeOutcome();
}

// Needs an open match: current is read unchecked here and in TakeRanking, so the message handlers
// test it first.
void MatchReporter::TakeOutcome() {
  over = true;
  MatchRecord& record = *current;
  // Subtracted as doubles before narrowing, so a long run costs no precision.
  record.gameSeconds = static_cast<float>(engine::Time::timeAsDouble() - fightStart);
  record.conversions = Conversions() - conversionsAtStart;
  record.deaths = Deaths() - deathsAtStart;
  GameScene* match = GameScene::Current();
  record.relives = match ? match->reliveCount : 0;
  TakeRanking();
}

void MatchReporter::TakeRanking() {
  MatchRecord& record = *current;
  record.ranking.clear();
  std::vector<std::shared_ptr<Role>> ranked = PlayerManager::Instance().Roles();
  // Equal ranks keep the order Roles() gave them.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a->Rank() < b->Rank(); });
  for (const auto& role : ranked) {
    record.ranking.push_back(
        {role->Rank(), role->Name(), role->Score(), role->KillCount(), StateName(role->state), role->isSelf});
  }
}

// Leaving the match (continue, restart or revive) resets it: by then the screens have paid.
void MatchReporter::OnRestart(MsgType, const MsgArgs&) {
  if (!current) return;
  // A match left undecided gets its outcome now, so no record is handed out without one.
  if (!over) TakeOutcomeMidMatch();
  MatchRecord record = std::move(*current);
  // Moving out of the optional leaves it engaged, so it is emptied here; a second restart message
  // then finds nothing to report.
  current.reset();
  PlayerData& data = PlayerData::Instance();
  record.goldAfter = data.GetGoldNum();
  // The net change since the fight began, so gold spent in between lowers it.
  record.goldPaid = record.goldAfter - goldAtStart;
  record.levelAfter = data.GetPlayerLevel();
  record.expPaid = ExperienceBetween(levelAtStart, expAtStart, record.levelAfter, data.GetPlayerExp());
  record.checkInsAfter = data.GetCheckTimes();
  record.wheelSpinsAfter = data.GetWheelNum();
  record.skinsOwned = PlayerData::StringToListInt(data.GetBuySkinHas());
  ++played;
  std::string winner = record.ranking.empty() ? std::string("nobody") : record.ranking.front().name;
  engine::Log::Info("match", "match " + std::to_string(played) + " ended after " + std::to_string(record.frames) +
                                 " frames; first: " + winner);
  // Runs before the quit check, so the last match is reported too.
  if (onMatchEnd) onMatchEnd(record);
  if (matchesToPlay > 0 && played >= matchesToPlay) engine::Application::Quit();
}

}  // namespace game
