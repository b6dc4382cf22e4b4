#pragma once
// Watches matches for the run's report: how each went (frames, ranking, conversions, deaths) and what
// it paid the player (gold, experience, the level after), and ends the run after the matches asked for.
// It only listens: the screens start, end and restart matches.

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "game/app/MsgCenter.h"
#include "game/report/MatchRecord.h"

namespace game {

class MatchReporter : public engine::Component {
  THRONG_COMPONENT(MatchReporter)
 public:
  int matchesToPlay = 0;  // the run ends once this many matches are over; 0: play on for ever
  // Told about every match once the player has left it (the report listens here).
  std::function<void(const MatchRecord&)> onMatchEnd;

  int matchesPlayed() const { return played; }

  // Experience gathered from (level, experience) to (level, experience), along the level table.
  static int ExperienceBetween(int fromLevel, int fromExp, int toLevel, int toExp);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFight(MsgType, const MsgArgs&);
  void OnOver(MsgType, const MsgArgs&);
  void OnRestart(MsgType, const MsgArgs&);
  void Listen(bool listen);
  void TakeOutcome();
  void TakeOutcomeMidMatch();
  void TakeRanking();

  std::optional<MatchRecord> current;  // the match under way, from its fight until the player leaves it
  bool over = false;                   // its outcome is taken (the match ended or the player died)
  int played = 0;
  double fightStart = 0;  // game clock when the fight began, s
  int conversionsAtStart = 0;
  int deathsAtStart = 0;
  int goldAtStart = 0;
  int levelAtStart = 0;
  int expAtStart = 0;
};

}  // namespace game
