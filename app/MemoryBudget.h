#pragma once
// Whether the crowd asked for fits in this machine's memory, judged before anything is built, so a
// stress run too big to finish is refused with a reason instead of failing to allocate an hour in.

#include <optional>
#include <string>

namespace app {

// Resident memory a match with `people` neutral people reaches at its peak, MB; 0 people: the
// arena's own numbers. Fitted to measured peaks (57 MB with the arena's numbers, 286 MB with 5 000
// people, 1.1 GB with 20 000) by a share per person and one per pair of bodies that can meet.
double EstimatedPeakMegabytes(int people);

// What the system can give the run without swapping, MB; empty where it does not say.
std::optional<double> AvailableMegabytes();

// Empty when the estimate for `people` fits in `availableMb`; else one line with both.
std::string PeopleThatDoNotFit(int people, std::optional<double> availableMb);

}  // namespace app
