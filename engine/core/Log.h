#pragma once
// Logging by level and category on spdlog; the game's own log texts pass through unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  // The category names a subsystem ("nav", "physics", "crowd", "ui", "data", "host", ...);
  // "game" is the default. Disabled categories drop everything below Error.
  static void Write(LogLevel level, std::string_view category, std::string_view text);

  static void Debug(std::string_view text) { Write(LogLevel::Debug, "game", text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, "game", text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, "game", text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, "game", text); }
  static void Debug(std::string_view category, std::string_view text) { Write(LogLevel::Debug, category, text); }
  static void Info(std::string_view category, std::string_view text) { Write(LogLevel::Info, category, text); }
  static void Warning(std::string_view category, std::string_view text) { Write(LogLevel::Warning, category, text); }
  static void Error(std::string_view category, std::string_view text) { Write(LogLevel::Error, category, text); }

  static void SetCategoryEnabled(std::string_view category, bool enabled);
  static void SetMinimumLevel(LogLevel level);
  // Also writes every line to this file (appending; past 5 MB it rotates, keeping two older
  // files); false when it cannot be opened. A warning or error repeated many times is thinned out.
  static bool AddFile(const std::string& path);
};

struct LogLine {
  LogLevel level;
  std::string category;
  std::string text;
};

// Records every line logged while it exists; tests use it to see the game's messages.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  size_t CountAtLeast(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
