#pragma once
// Player input with the platform taken out: the window feeds pointer, key and stick events in;
// the game reads keys and the stick, and receives drags from the first finger (or the mouse).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Escape also stands for a phone's back key; the Pad keys are a game controller's buttons (its
// D-pad, face buttons and start). New codes go last: recordings store them by number.
enum class KeyCode {
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  Escape,
  Space,
  Enter,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  PadA,
  PadB,
  PadX,
  PadY,
  PadStart,
  Count
};

// One press or release of a key, in the order they came; a tap shorter than a frame keeps both.
struct KeyEvent {
  KeyCode key = KeyCode::Count;
  bool down = false;
  bool whileTyping = false;  // came while text input was on: the text field had it, not the interface
};

// A turn of the mouse wheel at the pointer: amount in notches, x to the right, y away from the user.
struct ScrollEvent {
  Vector2 position;  // drawable pixels, origin lower left
  Vector2 amount;
};

// Keys that edit text, delivered with their repeats while text input is on.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit };

// What the keyboard (or an input method) typed this frame, in order.
struct TextEvent {
  enum class Kind { Commit, Composition, Key } kind;
  std::string text;  // Commit: UTF-8 to insert; Composition: the input method's text still being composed
  EditKey key = EditKey::Backspace;
};

// One call the platform made on the input, as it was made: what a recording holds and a replay feeds.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    Key,
    Stick,
    Text,
    Composition,
    EditKey,
    RightStick,
    Scroll,
    Count
  };
  Kind kind = Kind::Count;
  int64_t pointerId = 0;  // pointer events
  Vector2 position;       // pointer events and Scroll: the screen position; Stick, RightStick: the axes
  Vector2 amount;         // Scroll: the wheel's turn
  KeyCode key = KeyCode::Count;
  bool down = false;  // Key
  std::string text;   // Text, Composition
  EditKey editKey = EditKey::Backspace;
};

enum class DragPhase { Begin, Drag, End };

// Screen positions are in drawable pixels with the origin at the bottom left and y up.
struct DragEvent {
  DragPhase phase;
  Vector2 position;
};

class Input {
 public:
  static constexpr int64_t kMousePointer = -1;

  // Platform side: queued, then delivered at the start of the next frame.
  static void PointerDown(int64_t pointerId, Vector2 position);
  static void PointerMove(int64_t pointerId, Vector2 position);
  static void PointerUp(int64_t pointerId, Vector2 position);
  static void SetKey(KeyCode key, bool down);
  // Each axis in [-1, 1]; y up. The left stick steers; the right one scrolls.
  static void SetStick(Vector2 axis);
  static void SetRightStick(Vector2 axis);
  static void Scroll(Vector2 position, Vector2 amount);

  // Text typed or pasted, the input method's composition, and editing keys.
  static void PushText(std::string utf8);
  static void SetComposition(std::string utf8);
  static void PushEditKey(EditKey key);
  // The platform shows its keyboard or input method while text input is on.
  static void SetTextInputPlatform(std::function<void(bool on)> platform);

  // Recording: every platform call is also told here, in order, before it takes effect.
  static void SetRecorder(std::function<void(const InputEvent&)> recorder);
  // Playback: the platform's calls are ignored while on; Apply feeds one recorded call instead.
  static void SetPlayback(bool on);
  static void Apply(const InputEvent& event);

  // Game side.
  // Held at the frame's start, or pressed since the previous frame (however briefly).
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down since the previous frame
  // The presses and releases since the previous frame, in order, valid until the next frame starts.
  static const std::vector<KeyEvent>& keyEvents();
  static const std::vector<ScrollEvent>& scrollEvents();
  static Vector2 stick();
  static Vector2 rightStick();
  // Drags of the driving pointer: the first one down drives until it is lifted; others are ignored.
  static int AddDragListener(std::function<void(const DragEvent&)> listener);
  static void RemoveDragListener(int id);

  // Text input on or off (an input field has focus); text events arrive only while it is on.
  static void StartTextInput();
  static void StopTextInput();
  static bool textInputActive();
  // The text events of this frame, valid until the next frame starts.
  static const std::vector<TextEvent>& textEvents();

  // Delivers queued pointer events and starts a new key frame; the runtime calls it each frame.
  static void BeginFrame();
  // Forgets every event, key and listener (tests, restarts of the engine).
  static void Reset();
};

}  // namespace engine
