#pragma once
// The desktop's analytics sink: one JSON object per event and line, flushed as it is written, the
// file capped in size with one older generation kept beside it (".1").

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParam {
  std::string key;
  std::variant<int32_t, float, std::string> value;
};

class AnalyticsLog {
 public:
  static constexpr uintmax_t kDefaultMaxBytes = 1 << 20;

  // An empty path keeps nothing (no writable home); `maxBytes` > 0.
  explicit AnalyticsLog(std::filesystem::path file, uintmax_t maxBytes = kDefaultMaxBytes);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // {"time": local wall clock, "service": who logged it, "name", "params": {key: {"type", "value"}}}.
  // False when the line could not be written (it is then logged instead).
  bool Append(std::string_view service, std::string_view name, const std::vector<AnalyticsParam>& params);

  const std::filesystem::path& file() const { return path; }

 private:
  bool Open();
  void Rotate();

  std::filesystem::path path;
  uintmax_t maxBytes;
  std::FILE* out = nullptr;
  uintmax_t size = 0;
};

}  // namespace engine
