/*
 * Converts local time to and from a count starting at 0001-01-01, and holds the one clock that
 * Clock hands out. Dates pass through DaysFromCivil and CivilFromDays, which are inverses of each
 * other and work on years that begin on 1 March. The clocks report microseconds on this scale, and
 * LocalDateTime splits them into fields at millisecond precision. Clock::Wall and Clock::Set share
 * the pointer inside Current, which starts out as the system clock.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Days from 0001-01-01 to the given civil date (H. Hinnant's days_from_civil, re-based).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // last. So 0001-01-01 has year 0 and doy (153 * 10 + 2) / 5 = 306, and 306 - 719468 + 719162
  // gives day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr int64_t kUnixDayOfYear1 = -719162;  // 0001-01-01 counted from 1970-01-01
  return era * 146097 + static_cast<int64_t>(doe) - 719468 - kUnixDayOfYear1;
}

void CivilFromDays(int64_t daysSinceYear1, int& year, int& month, int& day) {
  int64_t z = daysSinceYear1 - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing, or the last days of a cycle would spill into the next
  // year: doe 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::shared_ptr<WallClock>& Current() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
  return clock;
}

}  // namespace

int64_t LocalDateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t LocalDateTime::TotalMilliseconds() const {
  return ((DayNumber() * 24 + hour) * 60 + minute) * 60000 + second * 1000 + millisecond;
}

LocalDateTime LocalDateTime::FromTotalMilliseconds(int64_t ms) {
  LocalDateTime t;
  int64_t days = ms / 86400000;
  int64_t rest = ms % 86400000;
  // Division truncates towards zero, so a negative count borrows a day: -1 ms becomes day -1 with
  // 86399999 ms left, 23:59:59.999.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

std::string LocalDateTime::ToString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buffer;
}

bool LocalDateTime::TryParse(const std::string& text, LocalDateTime& out) {
  LocalDateTime t;
  int consumed = 0;
  // %n is not counted in the result of 6; comparing it with the length refuses trailing text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &consumed) != 6 ||
      static_cast<size_t>(consumed) != text.size()) {
    return false;
  }
  // The month is checked before DaysInMonth uses it as an index.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0) {
    return false;
  }
  out = t;
  return true;
}

int64_t SystemWallClock::NowMicroseconds() {
  using namespace std::chrono;
  auto now = system_clock::now();
  int64_t unixUs = duration_cast<microseconds>(now.time_since_epoch()).count();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the offset east of UTC in seconds at this instant, daylight saving included;
  // UTC+2 gives 7200.
  int64_t offsetUs = static_cast<int64_t>(local.tm_gmtoff) * 1000000;
  constexpr int64_t kUnixEpochFromYear1Us = 719162LL * 86400 * 1000000;
  return unixUs + offsetUs + kUnixEpochFromYear1Us;
}

int64_t FrameWallClock::NowMicroseconds() { return start_ + static_cast<int64_t>(Time::timeAsDouble() * 1e6); }

ManualWallClock::ManualWallClock(LocalDateTime start) : now_(start.TotalMilliseconds() * 1000) {}

// The reference does not own the clock: after Set, the old one lives only as long as someone holds
// the returned pointer.
WallClock& Clock::Wall() { return *Current(); }

std::shared_ptr<WallClock> Clock::Set(std::shared_ptr<WallClock> clock) {
  auto previous = Current();
  // Null brings back a fresh system clock, so Wall always has one to return.
  Current() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
  return previous;
}

}  // namespace engine
