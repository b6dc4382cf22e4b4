/*
 * Gathers a run's figures while it plays and turns them into one JSON document on request. Frame
 * costs, body counts and phase costs sit in vectors that share the frame's index, so a frame has
 * to be added before its phases. Each match is stored beside the memory readings and the body peak
 * taken at that moment. ToJson changes none of this and works out means and percentiles from the
 * raw samples; Write sends its text to a file or to standard output.
 */
#include "app/RunReport.h"

#include "app/FrameFigures.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <numeric>

namespace app {

namespace {

// The characters and triangles drawn per frame, and the cost of the busiest tenth of the frames (the
// most characters in view): a crowd filling the screen is judged by the frames that show it.
nlohmann::ordered_json DrawnFrames(const std::vector<double>& frameMs, const std::vector<int>& characters,
                                   const std::vector<int>& triangles) {
  auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  std::vector<size_t> order(characters.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts frame indices instead of the counts, so one index still finds a frame's triangles and
  // cost. Being stable, it leaves frames with equal counts in the order they were drawn.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return characters[a] > characters[b]; });
  // At least one frame, so the busiest means have no division by zero: 250 drawn frames give 25, 7
  // give 1.
  const size_t busiest = std::max<size_t>(1, order.size() / 10);
  double characterSum = 0, busiestCharacters = 0, busiestMs = 0, triangleSum = 0, busiestTriangles = 0;
  for (int c : characters) characterSum += c;
  for (int t : triangles) triangleSum += t;
  std::vector<double> busiestCosts;
  for (size_t i = 0; i < busiest; ++i) {
    busiestCharacters += characters[order[i]];
    busiestTriangles += triangles[order[i]];
    busiestCosts.push_back(frameMs[order[i]]);
    busiestMs += frameMs[order[i]];
  }
  // Ascending, for the 99th percentile read by index below: 200 costs take index 198, the second
  // highest; 25 take index 24, the highest.
  std::sort(busiestCosts.begin(), busiestCosts.end());
  const auto count = static_cast<double>(busiest);
  // front() and max_element are dereferenced unchecked, so the vectors must not be empty; ToJson
  // checks that before it calls.
  return {{"frames", characters.size()},
          {"characters_mean", round3(characterSum / static_cast<double>(characters.size()))},
          {"characters_max", characters[order.front()]},
          {"triangles_mean", std::round(triangleSum / static_cast<double>(triangles.size()))},
          {"triangles_max", *std::max_element(triangles.begin(), triangles.end())},
          {"busiest_tenth",
           {{"frames", busiest},
            {"characters_mean", round3(busiestCharacters / count)},
            {"triangles_mean", std::round(busiestTriangles / count)},
            {"frame_ms_mean", round3(busiestMs / count)},
            {"frame_ms_p99", round3(busiestCosts[std::min(busiestCosts.size() - 1, busiest * 99 / 100)])}}}};
}

}  // namespace

// The peak is raised here, so a match's last frame has to be added before AddMatch for its bodies
// to count in that match's figure.
void RunReport::AddFrame(double simulationMs, int bodies) {
  frameMs_.push_back(simulationMs);
  frameBodies_.push_back(bodies);
  bodiesMax_ = std::max(bodiesMax_, bodies);
}

void RunReport::AddPhase(const std::string& name, double ms) {
  // With no frame there is nothing to charge the time to, and back() below would be called on an
  // empty vector.
  if (frameMs_.empty()) return;
  auto phase = std::find_if(phases_.begin(), phases_.end(), [&](const PhaseCosts& p) { return p.name == name; });
  if (phase == phases_.end()) phase = phases_.insert(phases_.end(), {name, {}});
  // Fills the frames this phase sat out with 0: one first seen in frame 4 becomes {0, 0, 0, 0},
  // and its time then goes into the last slot.
  phase->ms.resize(frameMs_.size(), 0.0);
  // Adds rather than assigns, so a phase reported twice within one frame counts with its total.
  phase->ms.back() += ms;
}

std::string RunReport::ToJson() const {
  auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  // The frame indices are chosen once and used for the phases too, so phase figures cover the same
  // frames as the overall ones.
  const std::vector<size_t> all = AllFrames(frameMs_.size()), full = FullArenaFrames(frameBodies_);
  const CostFigures overall = FiguresOf(frameMs_, all), fullArena = FiguresOf(frameMs_, full);
  nlohmann::ordered_json report;
  report["seed"] = seed_;
  // Set explicitly so that a run without matches reports an empty list, not null.
  report["matches"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < matches_.size(); ++i) {
    const game::MatchRecord& m = matches_[i];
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
    // Measured, like the costs: differs between runs of one seed.
    match["rss_mb"] = std::round(residentMb_[i] * 10.0) / 10.0;
    match["peak_rss_mb"] = std::round(peakResidentMb_[i] * 10.0) / 10.0;
    // The pools keep bodies for the busiest moment so far: memory follows this, not the matches played.
    match["bodies_max_so_far"] = bodiesMaxSoFar_[i];
    match["gold_paid"] = m.goldPaid;
    match["exp_paid"] = m.expPaid;
    match["level_after"] = m.levelAfter;
    match["gold_after"] = m.goldAfter;
    match["check_ins_after"] = m.checkInsAfter;
    match["wheel_spins_after"] = m.wheelSpinsAfter;
    report["matches"].push_back(std::move(match));
  }
  report["skins_owned"] = matches_.empty() ? std::vector<int>{} : matches_.back().skinsOwned;
  report["bodies_max"] = bodiesMax_;
  report["sim_ms_per_frame"] = {{"mean", round3(overall.mean)}, {"p99", round3(overall.p99)}};
  report["sim_ms_full_arena"] = {{"frames", full.size()},
                                 {"bodies_from", static_cast<int>(std::ceil(bodiesMax_ * kFullShare))},
                                 {"mean", round3(fullArena.mean)},
                                 {"p99", round3(fullArena.p99)}};
  report["phase_ms_per_frame"] = nlohmann::ordered_json::object();
  for (const PhaseCosts& phase : phases_) {
    // A phase absent from the latest frames has a shorter vector than frameMs_. It is padded in a
    // copy, as this method is const, so that every frame index is valid for it.
    std::vector<double> ms = phase.ms;
    ms.resize(frameMs_.size(), 0.0);
    const CostFigures whole = FiguresOf(ms, all), inFull = FiguresOf(ms, full);
    report["phase_ms_per_frame"][phase.name] = {{"mean", round3(whole.mean)},
                                                {"p99", round3(whole.p99)},
                                                {"full_arena_mean", round3(inFull.mean)},
                                                {"full_arena_p99", round3(inFull.p99)}};
  }
  // Left out for a run that drew nothing. More drawn frames than simulated ones would index past
  // the end of frameMs_.
  if (!drawnCharacters_.empty() && drawnCharacters_.size() <= frameMs_.size()) {
    report["window"] = DrawnFrames(frameMs_, drawnCharacters_, drawnTriangles_);
  }
  // Names come from outside (the player's, a table's): bytes that are not UTF-8 are replaced
  // rather than lose the report.
  return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool RunReport::Write(const std::string& target, std::string& error) const {
  std::string text = ToJson() + "\n";
  const bool toStdout = target == "-";
  std::FILE* out = toStdout ? stdout : std::fopen(target.c_str(), "wb");
  if (!out) {
    error = "cannot write the report to " + target + ": " + std::strerror(errno);
    return false;
  }
  // A full disk or a closed pipe shows only at the flush or the close, so every step is checked.
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The call stands before the && so that it runs even after a failed write; the same order below
  // makes sure the file is closed.
  written = std::fflush(out) == 0 && written;
  if (toStdout) {
    // Standard output stays open for the rest of the process. Its error flag is sticky, so an
    // earlier failed write to it counts as well.
    written = !std::ferror(out) && written;
  } else {
    written = std::fclose(out) == 0 && written;
  }
  if (!written) {
    // errno was cleared before the write, so a zero here means that no call gave a reason.
    error = "cannot write the report to " + std::string(toStdout ? "standard output" : target) + ": " +
            (errno ? std::strerror(errno) : "write failed");
    return false;
  }
  return true;
}

// No frame number is kept: the n-th drawn frame is matched with the n-th simulated one, so costs
// line up only if drawing is reported for each frame from the first.
void RunReport::AddDrawnFrame(int characters, int triangles) {
  drawnCharacters_.push_back(characters);
  drawnTriangles_.push_back(triangles);
}

void RunReport::AddMatch(const game::MatchRecord& match) {
  matches_.push_back(match);
  residentMb_.push_back(ResidentMegabytes());
  peakResidentMb_.push_back(PeakResidentMegabytes());
  bodiesMaxSoFar_.push_back(bodiesMax_);
}

double RunReport::ResidentMegabytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long sizePages = 0, residentPages = 0;
  int read = std::fscanf(statm, "%llu %llu", &sizePages, &residentPages);
  std::fclose(statm);
  if (read != 2) return 0;
  // The second field of statm counts pages, not bytes: 25600 pages of 4096 bytes make 100 MB.
  return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double RunReport::PeakResidentMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  unsigned long long kilobytes = 0;
  while (std::fgets(line, sizeof line, status)) {
    // VmHWM is the kernel's high-water mark of resident memory. If the line is not found,
    // kilobytes stays 0 and so does the result.
    if (std::sscanf(line, "VmHWM: %llu kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return static_cast<double>(kilobytes) / 1024.0;
}

}  // namespace app
