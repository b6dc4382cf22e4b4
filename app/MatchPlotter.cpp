/*
 * Gathers crowd sizes while a match is fought and turns them into one chart per match and a
 * summary of the run. Open sets the folder that switches the other methods on. Sample fills one
 * line per spawn slot as frames pass; EndMatch adds final ranks and sizes, writes the chart and
 * empties the lines for the next match. Finish draws on the totals EndMatch has piled up, so it
 * comes last.
 */
#include "app/MatchPlotter.h"

#include <cstdio>
#include <filesystem>

#include "game/crowd/RoleControl.h"
#include "game/match/GameScene.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"

namespace app {

bool MatchPlotter::Open(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The folder itself is tested, not the code from creating it, so one that already exists passes.
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "cannot make the chart folder " + dir;
    return false;
  }
  // Set only on success: active() reads it, so a failed Open leaves the plotter off.
  dir_ = dir;
  return true;
}

void MatchPlotter::Sample() {
  if (!active()) return;
  game::GameScene* match = game::GameScene::Current();
  if (!match || match->State() != game::SceneState::Fight) return;
  if (!fighting_) {
    // A match still in its last frame after its end was reported is not a new one.
    if (match->beginTime > 1) return;
    fighting_ = true;
    nextSample_ = 0;
    lines_.clear();
  }
  if (match->beginTime < nextSample_) return;
  // Steps from the due time, not the current one, so the average rate holds. After a long frame
  // the next ones catch up: due at 0.5 and sampled at 1.7, it is next due at 1.0.
  nextSample_ += kSampleInterval;
  for (const auto& role : game::PlayerManager::Instance().Roles()) {
    CrowdLine& line = lines_[role->Index];
    line.name = role->Name();
    line.player = role->isSelf;
    if (game::RoleControl* control = role->control.get()) line.color = control->color;
    // A leader that has died has no crowd until it comes back.
    int size = role->state == game::RoleState::Dead ? 0 : role->Score();
    line.samples.emplace_back(match->beginTime, size);
  }
}

bool MatchPlotter::EndMatch(const game::MatchRecord& match, std::string& error) {
  if (!active()) return true;
  fighting_ = false;
  std::vector<CrowdLine> lines;
  std::vector<int> robots;
  summary_.competitors = std::max(summary_.competitors, static_cast<int>(match.ranking.size()));
  for (const game::MatchRecord::Entry& e : match.ranking) {
    if (e.self) {
      summary_.playerRanks.push_back(e.rank);
      summary_.playerSizes.push_back(e.score);
    } else {
      robots.push_back(e.score);
    }
  }
  summary_.robotSizes.push_back(robots);
  for (auto& [slot, line] : lines_) {
    // The ranking names the final rank and size; names are unique within a match.
    for (const game::MatchRecord::Entry& e : match.ranking) {
      if (e.name == line.name && e.self == line.player) {
        line.rank = e.rank;
        // Carries the curve to the match's end, which may fall between two samples; the dead count
        // as 0, as in Sample.
        line.samples.emplace_back(match.gameSeconds, e.state == "Dead" ? 0 : e.score);
      }
    }
    lines.push_back(line);
  }
  lines_.clear();
  const int number = static_cast<int>(summary_.playerRanks.size());
  char name[32];
  std::snprintf(name, sizeof name, "match-%02d", number);
  std::string title = "Match " + std::to_string(number) + ": crowds over " +
                      std::to_string(static_cast<int>(match.gameSeconds + 0.5f)) + " s";
  return WriteMatchChart((std::filesystem::path(dir_) / name).string(), title, lines, error);
}

bool MatchPlotter::Finish(std::string& error) {
  if (!active() || summary_.playerRanks.size() < 2) return true;
  return WriteSummaryChart((std::filesystem::path(dir_) / "summary").string(), summary_, error);
}

}  // namespace app
