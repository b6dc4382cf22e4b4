#pragma once
// The figures a run's frame costs are judged by: the mean and the 99th percentile, over every frame
// and over the frames of a full arena (those with at least nine tenths of the most bodies the run
// had), where a crowd's cost shows undiluted by the quiet start of a match.

#include <cstddef>
#include <vector>

namespace app {

struct CostFigures {
  double mean = 0;
  double p99 = 0;  // the cost 99 % of the frames stay within, or below
};

// Over the frames listed in `frames` (indices into `costsMs`); 0 and 0 for none.
CostFigures FiguresOf(const std::vector<double>& costsMs, const std::vector<size_t>& frames);

// The frames, in order, with at least kFullShare of the most bodies among `bodies`.
constexpr double kFullShare = 0.9;
std::vector<size_t> FullArenaFrames(const std::vector<int>& bodies);
// Every frame of `count`.
std::vector<size_t> AllFrames(size_t count);

}  // namespace app
