#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SdlInput.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool closeRequested = false;
  bool focused = true;      // until the system says otherwise (offscreen windows never get focus events)
  bool redraw = false;      // resized, uncovered or moved to another display since the last frame drawn
  bool fullScreen = false;  // as the window is now; Screen::fullScreen() is what the game asks for
  int windowedWidth = 0, windowedHeight = 0;  // logical pixels to return to from full screen

  void SetFullScreen(bool on);
};

namespace {

// The display's own area, in the logical pixels windows are sized in (its desktop mode's size).
SDL_Rect DisplayArea(int display) {
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &area) != 0) area = {0, 0, 0, 0};
  return area;
}

}  // namespace

// Full screen keeps the desktop's mode (no mode switch, no stretched picture). The window is also
// sized to the whole display first: without a window manager nothing would honour the request,
// and a window of its old size would show a drawable of the display's size, cropped.
void Window::Impl::SetFullScreen(bool on) {
  if (on) {
    SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    SDL_Rect area = DisplayArea(SDL_GetWindowDisplayIndex(window));
    if (area.w > 0 && area.h > 0) {
      SDL_SetWindowPosition(window, area.x, area.y);
      SDL_SetWindowSize(window, area.w, area.h);
    }
  }
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("render", std::string("cannot change the window mode: ") + SDL_GetError());
    on = fullScreen;
  }
  if (!on) {
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  fullScreen = on;
  Screen::set_fullScreen(on);
  redraw = true;  // not every video driver reports the new size as a window event
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available: ") + SDL_GetError();
    return nullptr;
  }
  // The video subsystem and the GL driver stay loaded for the rest of the process: loading the
  // driver again for every window is slow, and unloading it throws away its bookkeeping, which
  // leak checkers then report as lost.
  static bool driverPinned = false;
  if (!driverPinned && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_GL_LoadLibrary(nullptr);
    driverPinned = true;
  }
  // Touch drives the game directly; synthesised mouse events would count every touch twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Rect placement{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), settings.width,
                     settings.height};
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_Rect area = DisplayArea(0); area.w > 0 && area.h > 0) placement = area;  // see SetFullScreen
  }
  SDL_Window* sdlWindow =
      SDL_CreateWindow(settings.title.c_str(), placement.x, placement.y, placement.w, placement.h, flags);
  if (!sdlWindow) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  // Controllers are welcome but optional: without them the keyboard, mouse and touch still steer.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("render", "no game controller support");

  std::unique_ptr<Window> window(new Window());
  window->impl_ = std::make_unique<Impl>();
  window->impl_->window = sdlWindow;
  window->impl_->context = context;
  window->impl_->fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  window->impl_->windowedWidth = settings.width;
  window->impl_->windowedHeight = settings.height;
  Screen::set_fullScreen(window->impl_->fullScreen);
  Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  detail::InstallTextInput();
  Log::Info("render", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

Window::~Window() {
  if (!impl_) return;
  // The context goes before the window it was created for, and the subsystems last.
  SDL_GL_DeleteContext(impl_->context);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    detail::FeedInput(event, impl_->window);
    switch (event.type) {
      case SDL_QUIT: impl_->closeRequested = true; break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Log::Info("render", "window resized to " + std::to_string(event.window.data1) + "x" +
                                  std::to_string(event.window.data2));
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          impl_->focused = false;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
          impl_->focused = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          impl_->redraw = true;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: impl_->focused = false; break;
      case SDL_APP_DIDENTERFOREGROUND: impl_->focused = true; break;
      default: break;
    }
  }
  if (Screen::fullScreen() != impl_->fullScreen) impl_->SetFullScreen(Screen::fullScreen());
  if (Screen::keepAwake()) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
  Screen::SetSize(drawableWidth(), drawableHeight());
  return !impl_->closeRequested;
}

void Window::Present() {
  SDL_GL_SwapWindow(impl_->window);
  impl_->redraw = false;
}

bool Window::needsRedraw() const { return impl_->redraw; }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

bool Window::focused() const { return impl_->focused; }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

std::vector<uint8_t> Window::ReadPixels(int x, int y, int width, int height) const {
  // Negative sizes count as 0, which gives an empty result without calling OpenGL; a 10x4
  // rectangle takes 160 bytes.
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4);
  if (pixels.empty()) return pixels;
  glReadBuffer(GL_BACK);
  // Asks for rows without padding, the layout the buffer was sized for. The setting stays on the
  // context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) const {
  int w = drawableWidth(), h = drawableHeight();
  std::vector<uint8_t> pixels = ReadPixels(0, 0, w, h);
  // OpenGL's rows run bottom-up; PNG's top-down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
