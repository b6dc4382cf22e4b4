#pragma once
// Stands in for the home, end and death panels: starts the fight once the match is prepared and,
// after the match ends or the player dies, restarts it, sending exactly what the panels send.

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "game/app/MatchRecord.h"
#include "game/app/MsgCenter.h"

namespace game {

class MatchDriver : public engine::Component {
  THRONG_COMPONENT(MatchDriver)
 public:
  int matchesToPlay = 0;  // the run ends after this many matches; 0: play on for ever
  // Told about every match as it ends (the report listens here).
  std::function<void(const MatchRecord&)> onMatchEnd;

  int matchesPlayed() const { return played; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnLoaded(MsgType, const MsgArgs&);
  void OnFight(MsgType, const MsgArgs&);
  void OnEnd(MsgType, const MsgArgs&);
  void OnPlayerDie(MsgType, const MsgArgs&);
  void Listen(bool listen);
  // The panels act from their own button handlers, never inside a dispatch: so does the driver.
  void Later(const char* name, std::function<void()> step);
  void Play();
  void FinishMatch();
  MatchRecord Record() const;

  bool started = false;
  bool fighting = false;
  int played = 0;
  int frames = 0;
  double fightStart = 0;  // game clock when the fight began, s
  int conversionsAtStart = 0;
  int deathsAtStart = 0;
  std::optional<int> deathTime;  // whole seconds of the match when the player died, until the restart
};

}  // namespace game
