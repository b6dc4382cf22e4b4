#pragma once
// What a run reports when asked (--report): the seed, the matches played with what each paid the
// player and the meta game's state after it, the skins owned at the end, the most bodies at once and
// the simulation's cost per frame (in a window, with drawing, and the characters and triangles drawn),
// overall, over the frames of a full arena, and by phase.

#include <cstdint>
#include <string>
#include <vector>

#include "game/report/MatchRecord.h"

namespace app {

class RunReport {
 public:
  explicit RunReport(uint32_t seed) : seed_(seed) {}

  // One simulated frame: how long the engine step took and how many bodies existed after it.
  void AddFrame(double simulationMs, int bodies);
  // Part of the last frame's cost: the time spent in one named phase of it (a phase that takes no
  // part in a frame counts 0 there).
  void AddPhase(const std::string& name, double ms);
  // A frame drawn in a window: how many characters it showed in how many triangles; follows that
  // frame's AddFrame.
  void AddDrawnFrame(int characters, int triangles);
  // Also notes the process's resident memory at the match's end.
  void AddMatch(const game::MatchRecord& match);
  // JSON text; everything but the costs is the same for two runs with one seed.
  std::string ToJson() const;
  // Writes to `target` ("-": standard output); false, with the reason in `error`, when it cannot.
  bool Write(const std::string& target, std::string& error) const;
  // Resident memory of this process, now and at its highest so far, MB; 0 where the system does not say.
  static double ResidentMegabytes();
  static double PeakResidentMegabytes();

 private:
  uint32_t seed_;
  std::vector<double> frameMs_;
  std::vector<int> frameBodies_;
  struct PhaseCosts {
    std::string name;
    std::vector<double> ms;  // per frame
  };
  std::vector<PhaseCosts> phases_;  // in the order first added
  std::vector<game::MatchRecord> matches_;
  std::vector<double> residentMb_;      // one per match
  std::vector<double> peakResidentMb_;  // one per match
  std::vector<int> bodiesMaxSoFar_;     // one per match: the most bodies at once up to its end
  std::vector<int> drawnCharacters_;    // one per drawn frame
  std::vector<int> drawnTriangles_;     // one per drawn frame
  int bodiesMax_ = 0;
};

}  // namespace app
