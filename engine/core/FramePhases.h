#pragma once
// Where a frame's time goes, by named phase (the physics step, the path searches, ...), for the run's
// report. The code that runs a phase times it; the owner of the frame loop takes the totals once per
// frame. A phase may run on a worker thread, where its time counts for the frame it finishes in.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

class FramePhases {
 public:
  static constexpr int kMaxPhases = 8;

  // The slot of a named phase, registered on first use (at most kMaxPhases names; later ones share
  // the last slot). Not for the hot path: keep the slot. A phase `besideTheStep` runs on a worker
  // thread while the frame goes on, so its time is no part of the frame's.
  static int Slot(const std::string& name, bool besideTheStep = false);
  static int count();
  static const std::string& Name(int slot);
  static bool BesideTheStep(int slot);

  // Any thread.
  static void Add(int slot, std::chrono::nanoseconds spent);
  // The milliseconds spent in the phase since the last call; resets it.
  static double TakeMs(int slot);

  // Times its own life into a phase.
  class Timer {
   public:
    explicit Timer(int slot) : slot_(slot), start_(std::chrono::steady_clock::now()) {}
    ~Timer() { Add(slot_, std::chrono::steady_clock::now() - start_); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

   private:
    int slot_;
    std::chrono::steady_clock::time_point start_;
  };
};

}  // namespace engine
