#pragma once
// The local wall clock, read through one injectable source so tests and headless runs are exact.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A local date and time; `millisecond` in 0..999.
struct LocalDateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

  // Whole days since 0001-01-01 (the proleptic Gregorian calendar).
  int64_t DayNumber() const;
  // Milliseconds since 0001-01-01 00:00:00.
  int64_t TotalMilliseconds() const;
  static LocalDateTime FromTotalMilliseconds(int64_t ms);
  // "yyyy-MM-dd HH:mm:ss", the text the game stores.
  std::string ToString() const;
  // Reads the text ToString writes; false (and `out` untouched) for anything else.
  static bool TryParse(const std::string& text, LocalDateTime& out);
  bool operator==(const LocalDateTime&) const = default;
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Local time, in microseconds since 0001-01-01 00:00:00.
  virtual int64_t NowMicroseconds() = 0;

  LocalDateTime Now() { return LocalDateTime::FromTotalMilliseconds(NowMicroseconds() / 1000); }
  int64_t NowMilliseconds() { return NowMicroseconds() / 1000; }
  double NowSeconds() { return static_cast<double>(NowMicroseconds()) / 1e6; }
};

// The machine's clock in its local time zone.
class SystemWallClock final : public WallClock {
 public:
  int64_t NowMicroseconds() override;
};

// A clock that moves only when told to (tests, and runs that must not depend on the machine).
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(LocalDateTime start = {2026, 1, 1, 12, 0, 0, 0});
  int64_t NowMicroseconds() override { return now_; }
  void Set(LocalDateTime t) { now_ = t.TotalMilliseconds() * 1000; }
  void AdvanceMicroseconds(int64_t us) { now_ += us; }
  void AdvanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1e6); }

 private:
  int64_t now_;
};

// A clock that reads the game clock from a fixed start: time stands still within a frame, so
// anything budgeted on the wall clock behaves the same on every machine (headless runs).
class FrameWallClock final : public WallClock {
 public:
  explicit FrameWallClock(LocalDateTime start) : start_(start.TotalMilliseconds() * 1000) {}
  int64_t NowMicroseconds() override;

 private:
  int64_t start_;
};

class Clock {
 public:
  static WallClock& Wall();
  // Replaces the clock everything reads; returns the previous one so a test can put it back.
  static std::shared_ptr<WallClock> Set(std::shared_ptr<WallClock> clock);
};

}  // namespace engine
