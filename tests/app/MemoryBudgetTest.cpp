/*
 * Checks the memory estimate for a crowd, the refusal message built on it and the system's own
 * figure for available memory. The estimate is held against measured peaks and the refusal against
 * fixed amounts, so only the last test reads the machine it runs on.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MemoryBudget.h"

namespace {

TEST(MemoryBudget, TheEstimateStaysNearTheMeasuredPeaksAndOnTheSafeSide) {
  struct Case {
    int people;
    double measuredMb;  // peak resident memory of one autoplayed match, seed 1
  } cases[] = {{5000, 279}, {20000, 1101}};
  for (const Case& c : cases) {
    const double estimate = app::EstimatedPeakMegabytes(c.people);
    // For 20000 people, measured at 1101 MB, an estimate from about 1046 to 1376 MB passes.
    EXPECT_GE(estimate, c.measuredMb * 0.95) << c.people;
    EXPECT_LE(estimate, c.measuredMb * 1.25) << c.people;
  }
  EXPECT_LT(app::EstimatedPeakMegabytes(0), 100) << "the arena's own numbers";
}

TEST(MemoryBudget, ACrowdBeyondWhatIsAvailableIsRefusedWithTheEstimateAndTheLimit) {
  struct Case {
    int people;
    std::optional<double> availableMb;
    const char* said;  // nullptr: it fits
  } cases[] = {
      {20000, 23000.0, nullptr},
      {200000, 23000.0, "--people 200000 needs an estimated 28.6 GB of memory; this machine has 22.5 GB available"},
      {20000, 512.0, "--people 20000 needs an estimated 1.1 GB of memory; this machine has 0.5 GB available"},
      {200000, std::nullopt, nullptr},  // a system that does not say is not second-guessed
  };
  for (const Case& c : cases) {
    // An empty string means the crowd fits. The message counts 1024 MB to the GB: 23000 MB reads
    // as 22.5 GB.
    EXPECT_EQ(app::PeopleThatDoNotFit(c.people, c.availableMb), c.said ? c.said : "") << c.people;
  }
}

TEST(MemoryBudget, TheSystemSaysWhatIsAvailable) {
  const std::optional<double> available = app::AvailableMegabytes();
  ASSERT_TRUE(available.has_value()) << "Linux reports MemAvailable";
  EXPECT_GT(*available, 0);
}

}  // namespace
