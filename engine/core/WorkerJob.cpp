/*
 * Runs jobs one at a time on a thread that lives as long as the object. The mutex guards job_,
 * running_ and stop_; wake_ tells the worker of a job or the end, and done_ tells waiting callers
 * that running_ has dropped.
 */
#include "engine/core/WorkerJob.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

WorkerJob::WorkerJob() : thread_([this] { Loop(); }) {}

WorkerJob::~WorkerJob() {
  {
    std::unique_lock lock(mutex_);
    // Loop tests stop_ before running_, so stopping without this wait could discard a job not yet
    // picked up.
    done_.wait(lock, [&] { return !running_; });
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WorkerJob::Schedule(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !running_; });
  job_ = std::move(job);
  // Set here rather than by the worker, so IsCompleted is already false when Schedule returns.
  running_ = true;
  lock.unlock();
  wake_.notify_one();
}

bool WorkerJob::IsCompleted() const {
  std::lock_guard lock(mutex_);
  return !running_;
}

void WorkerJob::Complete() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !running_; });
}

void WorkerJob::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || running_; });
    if (stop_) return;
    auto job = std::move(job_);
    // The job runs unlocked, so IsCompleted can answer meanwhile.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error("core", std::string("worker job failed: ") + e.what());
    }
    lock.lock();
    running_ = false;
    done_.notify_all();
  }
}

}  // namespace engine
