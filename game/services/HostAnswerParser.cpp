/*
 * Turns the host's text messages into typed results without throwing on bad input. Ad and
 * mini-game answers are checked for length, split at "##" and read field by field, and the result
 * itself tells the caller whether to use it. Nothing is logged or kept here; that is left to the
 * caller.
 */
#include "game/services/HostAnswerParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace game {

namespace {

constexpr std::string_view kSeparator = "##";

// The whole text must be a number that fits an int: "5" and "-5" are read, while "", "5x", " 5"
// and "+5" give nothing.
std::optional<int> ReadInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> SplitHostAnswer(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(kSeparator); at != std::string_view::npos; at = text.find(kSeparator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + kSeparator.size();
  }
  // Adds the rest even when it is empty, so there is at least one part and callers may read
  // parts[0] unchecked.
  parts.emplace_back(text.substr(start));
  return parts;
}

AdAnswer ParseAdAnswer(std::string_view text) {
  AdAnswer answer;
  if (text.size() > kMaxHostAnswerBytes) {
    answer.problem = "longer than " + std::to_string(kMaxHostAnswerBytes) + " bytes";
    return answer;
  }
  std::vector<std::string> parts = SplitHostAnswer(text);
  if (parts.size() < 2) {
    // No event at all: an error for no placement, which nothing waits for.
    answer.usable = true;
    return answer;
  }
  answer.tapId = parts[0];
  std::optional<int> event = ReadInt(parts[1]);
  if (!event) {
    answer.problem = "event \"" + parts[1].substr(0, 32) + "\" is not a number";
    return answer;
  }
  answer.event = *event;
  // With four or more parts the event still counts, but the extra text stays empty.
  if (parts.size() == 3) answer.other = parts[2];
  answer.usable = true;
  return answer;
}

MiniGameAnswer ParseMiniGameAnswer(std::string_view text) {
  MiniGameAnswer answer;
  if (text.size() > kMaxHostAnswerBytes) return answer;
  std::vector<std::string> parts = SplitHostAnswer(text);
  if (parts[0] == "Click") {
    if (parts.size() < 3) return answer;
    answer.kind = MiniGameAnswer::Kind::Click;
    // The second field of a click is required but not used: "Click##x##Chess" gives the name
    // "Chess".
    answer.gameName = parts[2];
  } else if (parts[0] == "PlayTime") {
    std::optional<int> seconds = parts.size() >= 3 ? ReadInt(parts[2]) : std::nullopt;
    // Time spent cannot be negative; such a text would take time off the player's record.
    if (!seconds || *seconds < 0) return answer;
    answer.kind = MiniGameAnswer::Kind::PlayTime;
    answer.gameId = parts[1];
    answer.seconds = *seconds;
  } else {
    answer.kind = MiniGameAnswer::Kind::Ignored;
  }
  return answer;
}

std::optional<bool> ParseBackstageAnswer(std::string_view text) {
  auto is = [&](std::string_view word) {
    // The sizes must match first, because std::equal reads as many characters from the word as the
    // text has.
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

}  // namespace game
