#pragma once
// One background worker that runs one job at a time; the owner polls for completion or waits.
// The job must only touch buffers the owner leaves alone until the job has completed.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WorkerJob {
 public:
  WorkerJob();
  ~WorkerJob();  // waits for a running job
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;

  // Starts `job` on the worker. Waits first if the previous job has not completed.
  void Schedule(std::function<void()> job);
  // True when no job is running (also before the first one).
  bool IsCompleted() const;
  // Blocks until the running job (if any) has completed.
  void Complete();

 private:
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::function<void()> job_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
