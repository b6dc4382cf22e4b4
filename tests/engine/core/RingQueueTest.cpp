/*
 * Applies the same operations to a RingQueue and a std::deque and compares them after each step,
 * then in full at the end. The seed is fixed, so a failure comes back at the same step.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Random.h"
#include "engine/core/RingQueue.h"

namespace {

// Random pushes and pops at both ends, through growth and around the ring's end, against std::deque.
TEST(RingQueue, BehavesAsADequeAtBothEnds) {
  engine::Rng rng(4);
  engine::RingQueue<int> ring;
  std::deque<int> reference;
  for (int step = 0; step < 20000; ++step) {
    // Half the draws push and four in ten pop, so the queue tends to grow. An empty queue forces a
    // push, because popping an empty deque is undefined.
    int op = rng.Range(0, 10);
    if (op < 5 || reference.empty()) {
      ring.push_back(step);
      reference.push_back(step);
    } else if (op < 8) {
      ring.pop_front();
      reference.pop_front();
    } else if (op < 9) {
      ring.pop_back();
      reference.pop_back();
    } else if (step % 97 == 0) {
      ring.clear();
      reference.clear();
    }
    ASSERT_EQ(ring.size(), reference.size()) << "step " << step;
    if (reference.empty()) continue;
    ASSERT_EQ(ring.front(), reference.front()) << "step " << step;
    ASSERT_EQ(ring.back(), reference.back()) << "step " << step;
    ASSERT_EQ(ring[reference.size() / 2], reference[reference.size() / 2]) << "step " << step;
  }
  std::vector<int> seen;
  ring.ForEach([&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>(reference.begin(), reference.end()));
}

}  // namespace
