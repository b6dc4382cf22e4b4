#pragma once
// The game clock (scaled), the unscaled clock and frame counters, advanced once per frame by the runtime.

#include <string>

namespace engine {

class Time {
 public:
  // Seconds of game clock since start, advanced by each frame's duration.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  // Duration of the current frame on the game clock, s.
  static float deltaTime() { return deltaTime_; }
  // The frame's real duration and the seconds since start, whatever the time scale.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  // How fast the game clock runs against the frames: 1 normal, 0 stopped, >= 0.
  static float timeScale() { return timeScale_; }
  static void set_timeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  // Frames begun since start; the first frame is 1.
  static int frameCount() { return frameCount_; }

 private:
  friend class Runtime;
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline int frameCount_ = 0;
};

class Application {
 public:
  // Frames per second the window loop paces itself to; <= 0 means as fast as possible.
  static int targetFrameRate() { return targetFrameRate_; }
  static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
  static bool isHeadless() { return headless_; }
  static void set_headless(bool headless) { headless_ = headless; }
  // Asks the main loop to stop after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ResetQuit() {
    quitRequested_ = false;
    failure_.clear();
  }
  // The game cannot go on (its data does not allow a match): a headless run ends with this
  // message and a failure code, a window shows it and stays open. The first reason wins.
  static void Fail(std::string reason) {
    if (failure_.empty()) failure_ = reason.empty() ? "the game cannot go on" : std::move(reason);
  }
  static const std::string& failure() { return failure_; }

 private:
  static inline std::string failure_;
  static inline int targetFrameRate_ = -1;
  static inline bool headless_ = false;
  static inline bool quitRequested_ = false;
};

class Screen {
 public:
  // When true the display must not dim or sleep while the game runs.
  static bool keepAwake() { return keepAwake_; }
  static void set_keepAwake(bool keep) { keepAwake_ = keep; }
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Whether the window fills its display at the display's own mode; the window follows a change
  // when it next handles its events, and the size above follows the window.
  static bool fullScreen() { return fullScreen_; }
  static void set_fullScreen(bool on) { fullScreen_ = on; }

 private:
  static inline bool keepAwake_ = false;
  static inline bool fullScreen_ = false;
  static inline int width_ = 540;
  static inline int height_ = 960;
};

}  // namespace engine
