#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/WorkerJob.h"

namespace {

TEST(WorkerJob, RunsJobsInOrderAndCompleteWaitsForThem) {
  engine::WorkerJob worker;
  EXPECT_TRUE(worker.IsCompleted()) << "nothing has run yet";
  std::vector<int> buffer;  // owned by the test, touched by the job only while it runs
  for (int batch = 0; batch < 50; ++batch) {
    worker.Schedule([&buffer, batch] {
      for (int i = 0; i < 1000; ++i) buffer.push_back(batch);
    });
    worker.Complete();
    ASSERT_TRUE(worker.IsCompleted());
    ASSERT_EQ(buffer.size(), size_t(batch + 1) * 1000);
    ASSERT_EQ(buffer.back(), batch);
  }
}

TEST(WorkerJob, DestructionWaitsForARunningJobAndAFailingJobDoesNotKillTheWorker) {
  std::atomic<int> ran{0};
  {
    engine::WorkerJob worker;
    worker.Schedule([] { throw std::runtime_error("bad batch"); });
    worker.Schedule([&] { ran = 1; });  // waits for the failed one
  }
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
