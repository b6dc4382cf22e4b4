#include "app/MemoryBudget.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace app {

namespace {
constexpr double kBaseMb = 57;          // the game with the arena's own numbers
constexpr double kPerPersonMb = 0.044;  // bodies, their components, paths and contact records
constexpr double kPerPairMb = 5.1e-7;   // grows with the square of the crowd: contact bookkeeping
}  // namespace

double EstimatedPeakMegabytes(int people) {
  const double n = people > 0 ? people : 0;
  return kBaseMb + kPerPersonMb * n + kPerPairMb * n * n;
}

std::optional<double> AvailableMegabytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    unsigned long long kilobytes = 0;
    if (std::sscanf(line.c_str(), "MemAvailable: %llu kB", &kilobytes) == 1) return kilobytes / 1024.0;
  }
  return std::nullopt;
}

std::string PeopleThatDoNotFit(int people, std::optional<double> availableMb) {
  const double estimate = EstimatedPeakMegabytes(people);
  if (!availableMb || estimate <= *availableMb) return {};
  char line[200];
  std::snprintf(line, sizeof line,
                "--people %d needs an estimated %.1f GB of memory; this machine has %.1f GB available", people,
                estimate / 1024, *availableMb / 1024);
  return line;
}

}  // namespace app
