#pragma once
// What a run reports when asked (--report): the seed, the matches played with what each paid the
// player, the most bodies at once and the simulation's cost per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/MatchRecord.h"

namespace app {

class RunReport {
 public:
  explicit RunReport(uint32_t seed) : seed_(seed) {}

  // One simulated frame: how long the engine step took and how many bodies existed after it.
  void AddFrame(double simulationMs, int bodies);
  // Also notes the process's resident memory at the match's end.
  void AddMatch(const game::MatchRecord& match);
  // JSON text; everything but the costs is the same for two runs with one seed.
  std::string ToJson() const;
  // Writes to `target` ("-": standard output); false, with the reason in `error`, when it cannot.
  bool Write(const std::string& target, std::string& error) const;
  // Resident memory of this process, MB; 0 where the system does not say.
  static double ResidentMegabytes();

 private:
  uint32_t seed_;
  std::vector<double> frameMs_;
  std::vector<game::MatchRecord> matches_;
  std::vector<double> residentMb_;  // one per match
  int bodiesMax_ = 0;
};

}  // namespace app
