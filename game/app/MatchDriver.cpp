/*
 * Plays matches unattended by reacting to hub messages. The first GameLoaded queues Play, whose
 * StartFight leads to the GameFight that takes the baselines; GameEnd or LocalPlayerDie then
 * queues FinishMatch, which builds the record, hands it to onMatchEnd and either quits or restarts
 * and plays again. The fighting flag ties these steps together, so one fight is finished at most
 * once.
 */
#include "game/app/MatchDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/ArgList.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/data/PlayerData.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/match/Role.h"
#include "game/services/Analytics.h"

#include <algorithm>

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

// The system's counters are read as running totals, so a match's share is the difference between
// two reads; with no system present the total counts as 0.
int Conversions() {
  InfectiousSystem* s = InfectiousSystem::Existing();
  return s ? s->conversions : 0;
}

int Deaths() {
  InfectiousSystem* s = InfectiousSystem::Existing();
  return s ? s->deaths : 0;
}

}  // namespace

void MatchDriver::Listen(bool listen) {
  auto& hub = MsgCenter::Instance();
  auto apply = [&](MsgType type, void (MatchDriver::*handler)(MsgType, const MsgArgs&)) {
    // A delegate bound afresh on each call still matches on removal, because equality compares the
    // owner and the member function, not the stored callable.
    auto d = EventListenerDelegate::Bind(this, handler);
    if (listen) {
      hub.RegisterObserver(type, d);
    } else {
      hub.RemoveObserver(type, d);
    }
  };
  apply(MsgType::GameLoaded, &MatchDriver::OnLoaded);
  apply(MsgType::GameFight, &MatchDriver::OnFight);
  apply(MsgType::GameEnd, &MatchDriver::OnEnd);
  apply(MsgType::LocalPlayerDie, &MatchDriver::OnPlayerDie);
}

void MatchDriver::OnEnable() { Listen(true); }
void MatchDriver::OnDisable() { Listen(false); }

void MatchDriver::Later(const char* name, std::function<void()> step) {
  // A step already pending under the same name is not queued again: a death and a match end
  // arriving together both ask for "Continue", and FinishMatch runs once.
  if (!IsInvoking(name)) Invoke(name, 0, std::move(step));
}

void MatchDriver::OnLoaded(MsgType, const MsgArgs&) {
  // The first preparation is the home screen's: press play.
  if (started) return;
  // Never cleared, so a GameLoaded from a later match does not queue a second Play beside the one
  // FinishMatch makes.
  started = true;
  Later("Play", [this] { Play(); });
}

void MatchDriver::Play() {
  // The home panel's play button: start the match, count it, report it.
  MsgCenter::Instance().SendMsg(MsgType::StartFight);
  PlayerData& data = PlayerData::Instance();
  // Raised before the report, so the match just started is included: a stored 4 is reported as 5.
  data.SetPlayGameTimes(data.GetPlayGameTimes() + 1);
  Analytics::GamePlayEvent(data.GetPlayGameTimes(), data.magneticBuffUseFlag, data.speedBuffUseFlag);
}

void MatchDriver::OnFight(MsgType, const MsgArgs&) {
  fighting = true;
  frames = 0;
  fightStart = engine::Time::timeAsDouble();
  // Baselines for Record: with 120 conversions here and 150 at the end, the match is credited with
  // 30.
  conversionsAtStart = Conversions();
  deathsAtStart = Deaths();
  engine::Log::Info("match", "match " + std::to_string(played + 1) + " started");
}

void MatchDriver::OnEnd(MsgType, const MsgArgs&) {
  Later("Continue", [this] { FinishMatch(); });
}

void MatchDriver::OnPlayerDie(MsgType, const MsgArgs& args) {
  engine::Log::Info("match", "the player's crowd was taken in match " + std::to_string(played + 1));
  // The death panel opens, reports the death, and its restart starts a new match at once.
  const float* elapsed = ArgAt<float>(args, 2);
  // Entry 2 must hold exactly a float; a missing entry or another type, even double, counts as 0.
  // The fraction is dropped, so 37.8 becomes 37.
  deathTime = elapsed ? static_cast<int>(*elapsed) : 0;
  Analytics::GameStartOverBekilled(PlayerData::Instance().GetPlayGameTimes(), *deathTime);
  Later("Continue", [this] { FinishMatch(); });
}

void MatchDriver::Update() {
  if (fighting) ++frames;
}

MatchRecord MatchDriver::Record() const {
  MatchRecord record;
  record.frames = frames;
  record.gameSeconds = static_cast<float>(engine::Time::timeAsDouble() - fightStart);
  record.conversions = Conversions() - conversionsAtStart;
  record.deaths = Deaths() - deathsAtStart;
  GameScene* match = GameScene::Current();
  record.relives = match ? match->reliveCount : 0;
  PlayerManager::Instance().RecountRank();  // the last recount may be up to half a second old
  // A copy, so sorting leaves the manager's own list in its order; the stable sort keeps roles of
  // equal rank in that order too.
  std::vector<std::shared_ptr<Role>> ranked = PlayerManager::Instance().Roles();
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a->Rank() < b->Rank(); });
  for (const auto& role : ranked) {
    record.ranking.push_back(
        {role->Rank(), role->Name(), role->Score(), role->KillCount(), StateName(role->state), role->isSelf});
  }
  return record;
}

void MatchDriver::FinishMatch() {
  // Without a fight under way there is nothing to finish, which also covers a second call for the
  // same match.
  if (!fighting) return;
  fighting = false;
  ++played;
  MatchRecord record = Record();
  std::string winner = record.ranking.empty() ? std::string("nobody") : record.ranking.front().name;
  engine::Log::Info("match", "match " + std::to_string(played) + " ended after " + std::to_string(record.frames) +
                                 " frames; first: " + winner);
  // Runs before the quit check, so the last match is delivered as well.
  if (onMatchEnd) onMatchEnd(record);
  // With matchesToPlay at 3, the third finished match quits here and sends neither the death
  // reports nor a restart.
  if (matchesToPlay > 0 && played >= matchesToPlay) {
    engine::Application::Quit();
    return;
  }
  // Set only when the player died in this match; cleared after reporting so that a later match
  // ending normally does not report the death again.
  if (deathTime) {
    Analytics::AdIntGameoverEvent();
    Analytics::GameStartOverBekilledRes(*deathTime, PlayerData::Instance().GetPlayGameTimes());
    deathTime.reset();
  }
  // What the end panel's continue and the death panel's restart send, then the home panel's play.
  MsgCenter::Instance().SendMsg(MsgType::GameRestart);
  Play();
}

}  // namespace game
