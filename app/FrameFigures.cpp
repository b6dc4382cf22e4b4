/*
 * Works in two steps: AllFrames or FullArenaFrames picks frame indices, and FiguresOf condenses
 * the costs found at them.
 */
#include "app/FrameFigures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

CostFigures FiguresOf(const std::vector<double>& costsMs, const std::vector<size_t>& frames) {
  if (frames.empty()) return {};
  std::vector<double> costs;
  costs.reserve(frames.size());
  // Copied because nth_element below reorders its input; every index must lie within `costsMs`.
  for (size_t f : frames) costs.push_back(costsMs[f]);
  CostFigures figures;
  figures.mean = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
  // For 150 frames this is index 148, the 149th smallest cost.
  size_t at = std::min(costs.size() - 1, static_cast<size_t>(static_cast<double>(costs.size()) * 0.99));
  std::nth_element(costs.begin(), costs.begin() + static_cast<std::ptrdiff_t>(at), costs.end());
  figures.p99 = costs[at];
  return figures;
}

std::vector<size_t> FullArenaFrames(const std::vector<int>& bodies) {
  std::vector<size_t> full;
  if (bodies.empty()) return full;
  const double most = *std::max_element(bodies.begin(), bodies.end());
  for (size_t f = 0; f < bodies.size(); ++f) {
    // Rounded up to whole bodies: a most of 25 gives 22.5, so 23 are needed.
    if (bodies[f] >= std::ceil(most * kFullShare)) full.push_back(f);
  }
  return full;
}

std::vector<size_t> AllFrames(size_t count) {
  std::vector<size_t> all(count);
  std::iota(all.begin(), all.end(), size_t{0});
  return all;
}

}  // namespace app
