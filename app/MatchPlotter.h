#pragma once
// --plot: samples every competitor's crowd through each match of a headless run and writes its
// chart as the match ends, and a summary of the run's ranks and sizes at the end.

#include <map>
#include <string>
#include <vector>

#include "app/Charts.h"
#include "game/report/MatchRecord.h"

namespace app {

class MatchPlotter {
 public:
  static constexpr float kSampleInterval = 0.5f;  // s of match time between samples, > 0

  // `dir` is made if missing; false, with the reason, when it cannot be.
  bool Open(const std::string& dir, std::string& error);
  bool active() const { return !dir_.empty(); }

  // After each frame: samples the match being fought, if one is.
  void Sample();
  // The match just ended: writes its chart (match-NN.png and .svg). False, with the reason, on a write failure.
  bool EndMatch(const game::MatchRecord& match, std::string& error);
  // After the run: writes summary.png and .svg for a run of two matches or more.
  bool Finish(std::string& error);

 private:
  std::string dir_;
  bool fighting_ = false;
  float nextSample_ = 0;
  std::map<int, CrowdLine> lines_;  // by spawn slot (-1: the player)
  RunSummary summary_;
};

}  // namespace app
