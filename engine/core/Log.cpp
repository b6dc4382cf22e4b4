#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

// The same warning or error this many times in a row of a run is written out in full; after that
// only its 10th, 100th, 1000th ... occurrence, with the count, so a fault that repeats every frame
// cannot bury the log. Captures (tests) still see every line.
constexpr size_t kRepeatsInFull = 3;
// Distinct repeated lines remembered; beyond this the memory starts over. lines
constexpr size_t kRepeatMemory = 4096;

struct LogState {
  std::mutex mutex;
  std::unordered_map<std::string, size_t> repeats;
  std::shared_ptr<spdlog::logger> logger;
  std::set<std::string, std::less<>> disabled;
  std::vector<LogCapture*> captures;
  LogLevel minimum = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::logger& Logger(LogState& s) {
  if (!s.logger) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    s.logger = std::make_shared<spdlog::logger>("throng", console);
    s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    s.logger->set_level(spdlog::level::trace);
  }
  return *s.logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view category, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (LogCapture* capture : s.captures) capture->lines_.push_back({level, std::string(category), std::string(text)});
  if (level < LogLevel::Error && s.disabled.contains(category)) return;
  if (level < s.minimum) return;
  if (level >= LogLevel::Warning) {
    if (s.repeats.size() > kRepeatMemory) s.repeats.clear();
    std::string key = std::string(category) + '\x1f' + std::string(text);
    size_t seen = ++s.repeats[key];
    if (seen > kRepeatsInFull) {
      size_t power = 10;
      while (power < seen) power *= 10;
      if (seen != power) return;
      Logger(s).log(ToSpd(level), "[{}] {} (seen {} times)", category, text, seen);
      return;
    }
  }
  Logger(s).log(ToSpd(level), "[{}] {}", category, text);
}

void Log::SetCategoryEnabled(std::string_view category, bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (enabled) {
    auto it = s.disabled.find(category);
    if (it != s.disabled.end()) s.disabled.erase(it);
  } else {
    s.disabled.emplace(category);
  }
}

void Log::SetMinimumLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minimum = level;
}

bool Log::AddFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  try {
    // The log lives across runs; past this size it moves to .1.log, .2.log and the oldest goes.
    constexpr size_t kMaxFileBytes = 5u << 20;
    constexpr size_t kKeptFiles = 2;
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kMaxFileBytes, kKeptFiles);
    Logger(s).sinks().push_back(file);
    Logger(s).flush_on(spdlog::level::warn);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

size_t LogCapture::CountAtLeast(LogLevel level) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level >= level; }));
}

}  // namespace engine
