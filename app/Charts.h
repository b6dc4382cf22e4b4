#pragma once
// The balance charts of headless runs, drawn with cairo and written as PNG and SVG: every
// competitor's crowd over one match, and a run's rank and size distributions.

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace app {

struct CrowdLine {
  std::string name;
  engine::Color color;                         // the crowd's colour
  bool player = false;                         // drawn thicker
  int rank = 0;                                // final rank, 1 first
  std::vector<std::pair<float, int>> samples;  // (s into the match, crowd size)
};

struct RunSummary {
  std::vector<int> playerRanks;              // one per match, 1 first
  std::vector<int> playerSizes;              // the player's final crowd, one per match
  std::vector<std::vector<int>> robotSizes;  // per match, every robot's final crowd
  int competitors = 0;                       // ranks run 1..competitors
};

// Write `<base>.png` and `<base>.svg`; false, with the reason, when a file cannot be written.
bool WriteMatchChart(const std::string& base, const std::string& title, const std::vector<CrowdLine>& lines,
                     std::string& error);
bool WriteSummaryChart(const std::string& base, const RunSummary& summary, std::string& error);

}  // namespace app
