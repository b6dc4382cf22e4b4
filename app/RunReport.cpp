#include "app/RunReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

namespace app {

void RunReport::AddFrame(double simulationMs, int bodies) {
  frameMs_.push_back(simulationMs);
  bodiesMax_ = std::max(bodiesMax_, bodies);
}

std::string RunReport::ToJson() const {
  auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  double mean = 0, p99 = 0;
  if (!frameMs_.empty()) {
    mean = std::accumulate(frameMs_.begin(), frameMs_.end(), 0.0) / static_cast<double>(frameMs_.size());
    std::vector<double> sorted = frameMs_;
    size_t at = std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    p99 = sorted[at];
  }
  nlohmann::ordered_json report;
  report["seed"] = seed_;
  report["matches"] = nlohmann::ordered_json::array();
  for (const game::MatchRecord& m : matches_) {
    nlohmann::ordered_json match;
    match["frames"] = m.frames;
    match["game_seconds"] = round3(m.gameSeconds);
    match["ranking"] = nlohmann::ordered_json::array();
    for (const auto& e : m.ranking) {
      match["ranking"].push_back({{"rank", e.rank},
                                  {"name", e.name},
                                  {"score", e.score},
                                  {"kills", e.kills},
                                  {"state", e.state},
                                  {"self", e.self}});
    }
    match["conversions"] = m.conversions;
    match["deaths"] = m.deaths;
    match["relives"] = m.relives;
    match["gold_paid"] = m.goldPaid;
    match["exp_paid"] = m.expPaid;
    match["level_after"] = m.levelAfter;
    match["gold_after"] = m.goldAfter;
    report["matches"].push_back(std::move(match));
  }
  report["bodies_max"] = bodiesMax_;
  report["sim_ms_per_frame"] = {{"mean", round3(mean)}, {"p99", round3(p99)}};
  return report.dump();
}

bool RunReport::Write(const std::string& target, std::string& error) const {
  std::string text = ToJson() + "\n";
  if (target == "-") {
    std::fputs(text.c_str(), stdout);
    return true;
  }
  std::ofstream out(target, std::ios::trunc);
  if (!out || !(out << text)) {
    error = "cannot write the report to " + target;
    return false;
  }
  return true;
}

}  // namespace app
