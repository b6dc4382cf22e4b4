// Any bytes as a host answer: each parser gives a result and says whether it can be used, never more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/HostAnswerParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::AdAnswer ad = game::ParseAdAnswer(text);
  if (ad.usable && size > game::kMaxHostAnswerBytes) std::abort();
  if (!ad.usable && ad.problem.empty()) std::abort();
  game::MiniGameAnswer mini = game::ParseMiniGameAnswer(text);
  if (mini.kind == game::MiniGameAnswer::Kind::PlayTime && mini.seconds < 0) std::abort();
  game::ParseBackstageAnswer(text);
  size_t parts = 0;
  for (const auto& part : game::SplitHostAnswer(text)) parts += part.size();
  if (parts > size) std::abort();
  return 0;
}
