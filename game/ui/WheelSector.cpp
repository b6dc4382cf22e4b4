/*
 * Reads a sector from its "#"-separated text and does the wheel's chance arithmetic. Draw and Odds
 * both take their weights from one helper, so the percentages and the draw rest on the same
 * numbers.
 */
#include "game/ui/WheelSector.h"

#include "engine/text/Translation.h"

#include <algorithm>
#include <charconv>

namespace game {

// Always returns at least one field, even for an empty text, which is why Parse may read fields[0]
// unchecked. "a##2" gives "a", "" and "2".
std::vector<std::string> WheelSector::Split(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t end = text.find('#', start);
    fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// from_chars takes a minus sign but no plus sign or leading space, so "-5" reads as -5 while "+5",
// " 5", "5x" and an out-of-range number give the fallback.
int WheelSector::ParseInt(const std::string& text, int fallback) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && !text.empty() ? value : fallback;
}

std::string WheelSector::Name() const {
  if (type == gold) return engine::TrNoop("Gold");
  if (type == speed) return engine::TrNoop("Speed boost");
  if (type == magnet) return engine::TrNoop("Magnet boost");
  return "";
}

WheelSector WheelSector::Parse(const std::string& text) {
  std::vector<std::string> fields = Split(text);
  WheelSector sector;
  sector.type = fields[0];
  if (fields.size() > 1) sector.amount = fields[1];
  if (fields.size() > 2) sector.picture = ParseInt(fields[2], -1);
  // An unreadable weight becomes 1 and a negative one 0.
  if (fields.size() > 3) sector.weight = std::max(0, ParseInt(fields[3], 1));
  return sector;
}

namespace {

// The weights of the first `count` sectors; all 1 when none is positive, so a wheel always turns.
std::vector<int> Weights(const std::vector<WheelSector>& sectors, int count) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  size_t n = std::min(sectors.size(), static_cast<size_t>(std::max(0, count)));
  std::vector<int> weights(n, 0);
  long total = 0;
  for (size_t i = 0; i < n; ++i) total += weights[i] = sectors[i].weight;
  if (total <= 0) std::fill(weights.begin(), weights.end(), 1);
  return weights;
}

}  // namespace

int WheelSector::Draw(const std::vector<WheelSector>& sectors, int count, engine::Rng& rng) {
  std::vector<int> weights = Weights(sectors, count);
  if (weights.empty()) return 0;
  int total = 0;
  for (int w : weights) total += w;
  int pick = rng.Range(0, total);
  // With weights 1, 3, 6 and a pick of 5: 5 is not below 1, leaving 4; 4 is not below 3, leaving
  // 1; 1 is below 6, so index 2. The loop passes over a weight of 0.
  for (size_t i = 0; i < weights.size(); ++i) {
    if (pick < weights[i]) return static_cast<int>(i);
    pick -= weights[i];
  }
  return static_cast<int>(weights.size()) - 1;
}

std::vector<float> WheelSector::Odds(const std::vector<WheelSector>& sectors, int count) {
  std::vector<int> weights = Weights(sectors, count);
  float total = 0;
  for (int w : weights) total += static_cast<float>(w);
  std::vector<float> odds;
  // Weights 1, 3, 6 give 10, 30 and 60 percent. The total is above zero whenever there is a
  // weight, as Weights replaces an all-zero set with ones.
  for (int w : weights) odds.push_back(100.0f * static_cast<float>(w) / total);
  return odds;
}

}  // namespace game
