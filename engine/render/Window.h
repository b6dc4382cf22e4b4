#pragma once
// The game window with its OpenGL 3.3 core context (SDL2), frame presentation and screenshots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
  std::string title = "Throng";
  int width = 540;  // logical pixels
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // nullptr, with the reason in `error`, when there is no display or no suitable OpenGL.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles window events; false once the player asked to close the window.
  bool PumpEvents();
  // False while the window is in the background or minimised.
  bool focused() const;
  // The window was resized, uncovered or moved to a display of another scale since the last
  // Present: a frame must be drawn even while the game holds still, or the new area stays stale.
  bool needsRedraw() const;
  void Present();
  // What the title bar shows (also the only place a message can show before the interface exists).
  void SetTitle(const std::string& title);
  // Writes the back buffer (what the next Present would show) as a PNG.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  // RGBA bytes of a rectangle of the back buffer, rows from the bottom up (OpenGL's order).
  std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) const;

  int drawableWidth() const;
  int drawableHeight() const;

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
