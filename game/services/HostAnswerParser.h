#pragma once
// Reads the host's text answers, which are outside input: every text, however damaged, gives a
// result that says whether it can be used. Pure functions of the bytes (fuzz targets call them).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Longest answer any host sends; longer texts are not read at all. Bytes.
inline constexpr size_t kMaxHostAnswerBytes = 4096;

// Splits at every "##", keeping empty parts ("a####b" gives "a", "", "b").
std::vector<std::string> SplitHostAnswer(std::string_view text);

// An ad event: "placement##event" or "placement##event##extra".
struct AdAnswer {
  bool usable = false;  // false: `problem` says why, the other fields are as far as read
  std::string problem;
  std::string tapId;
  int event = 1;  // Error until read
  std::string other;
};
AdAnswer ParseAdAnswer(std::string_view text);

// The mini-game centre: "Click##field##name" or "PlayTime##id##seconds".
struct MiniGameAnswer {
  enum class Kind { Click, PlayTime, Ignored, Malformed };
  Kind kind = Kind::Malformed;
  std::string gameName;  // Click
  std::string gameId;    // PlayTime
  int seconds = 0;       // PlayTime
};
MiniGameAnswer ParseMiniGameAnswer(std::string_view text);

// "true" or "false" in any letter case; nothing for anything else.
std::optional<bool> ParseBackstageAnswer(std::string_view text);

}  // namespace game
