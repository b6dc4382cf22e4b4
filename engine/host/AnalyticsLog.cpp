/*
 * Writes analytics events as JSON lines to a size-capped file. Append builds the line, has Open
 * prepare the file on first use, and calls Rotate when the line would pass the cap. The open
 * handle and the byte count in size belong together: Open sets both, and Append adds to the count.
 */
#include "engine/host/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

std::string TimeText() {
  LocalDateTime now = Clock::Wall().Now();
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", now.millisecond);
  return now.ToString() + ms;
}

nlohmann::ordered_json ParamJson(const AnalyticsParam& p) {
  struct Writer {
    nlohmann::ordered_json operator()(int32_t v) const { return {{"type", "int"}, {"value", v}}; }
    nlohmann::ordered_json operator()(float v) const { return {{"type", "float"}, {"value", v}}; }
    nlohmann::ordered_json operator()(const std::string& v) const { return {{"type", "string"}, {"value", v}}; }
  };
  // The overload is picked by the type held, so the "type" text cannot disagree with the value.
  return std::visit(Writer{}, p.value);
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file, uintmax_t maxBytes)
    : path(std::move(file)), maxBytes(maxBytes > 0 ? maxBytes : kDefaultMaxBytes) {}

AnalyticsLog::~AnalyticsLog() {
  if (out) std::fclose(out);
}

bool AnalyticsLog::Open() {
  if (out) return true;
  if (path.empty()) return false;
  std::error_code ec;
  // The error is ignored because a missing directory shows up as a failed fopen just below.
  std::filesystem::create_directories(path.parent_path(), ec);
  out = std::fopen(path.c_str(), "ab");
  if (!out) {
    Log::Warning("host", "cannot open " + path.string() + " for analytics");
    return false;
  }
  // Bytes from earlier runs count towards the cap, since the file is opened for appending.
  uintmax_t existing = std::filesystem::file_size(path, ec);
  size = ec ? 0 : existing;
  return true;
}

void AnalyticsLog::Rotate() {
  std::fclose(out);
  out = nullptr;
  std::filesystem::path older = path;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path, older, ec);  // replaces the older generation
  // After a failed rename, Append reopens the same file and goes on adding to it.
  if (ec) Log::Warning("host", "cannot rotate " + path.string() + ": " + ec.message());
}

bool AnalyticsLog::Append(std::string_view service, std::string_view name, const std::vector<AnalyticsParam>& params) {
  nlohmann::ordered_json line = {
      {"time", TimeText()}, {"service", service}, {"name", name}, {"params", nlohmann::ordered_json::object()}};
  for (const AnalyticsParam& p : params) line["params"][p.key] = ParamJson(p);
  // Texts come from the game; invalid UTF-8 is replaced rather than losing the event.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!Open()) {
    Log::Debug("host", "analytics " + text);
    return false;
  }
  // Needs Open first, which loads size. With the default cap of 1048576, 1048000 bytes plus a
  // 700-byte line rotates. An empty file takes even an oversized line, as rotating would gain no
  // room.
  if (size > 0 && size + text.size() > maxBytes) {
    Rotate();
    if (!Open()) return false;
  }
  // Flushed per event: a crash loses at most the line being written.
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
  if (!written) Log::Warning("host", "cannot write analytics to " + path.string());
  size += text.size();
  return written;
}

}  // namespace engine
