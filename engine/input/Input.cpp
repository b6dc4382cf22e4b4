/*
 * Turns the platform's calls into input that changes only between frames, except the sticks, which
 * show their new value at once. A live call is packed into an InputEvent and passes through
 * Receive, which drops it during playback, to Take, which tells the recorder and then queues the
 * event or stores it. BeginFrame, hooked to run before each update, swaps the queues into the
 * lists the game reads and turns pointer changes into drags. Everything lives in one shared state
 * without locks, so the platform and the game must call from the same thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// A pointer call waiting for the next BeginFrame; the driving pointer is picked there, not on
// arrival.
struct PointerChange {
  enum class Kind { Down, Move, Up } kind;
  int64_t id;
  Vector2 position;
};

struct InputState {
  std::vector<PointerChange> queue;
  std::optional<int64_t> driver;  // the pointer whose drag the game sees
  // Follows each key event as it arrives, ahead of what the game sees; keysAtFrameStart is the
  // copy that stays still for a frame.
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysAtFrameStart{};
  std::vector<KeyEvent> keyQueue;
  std::vector<KeyEvent> keysThisFrame;
  std::vector<ScrollEvent> scrollQueue;
  std::vector<ScrollEvent> scrollThisFrame;
  Vector2 stick;
  Vector2 rightStick;
  std::vector<std::pair<int, std::function<void(const DragEvent&)>>> listeners;
  int nextListener = 1;
  std::vector<TextEvent> textQueue;
  std::vector<TextEvent> textThisFrame;
  bool textInput = false;
  std::function<void(bool)> textPlatform;
  std::function<void(const InputEvent&)> recorder;
  bool playback = false;
  bool hooked = false;
};

InputState& State() {
  static InputState state;
  return state;
}

void Hook() {
  InputState& s = State();
  // Take and AddDragListener both come through here, so the flag keeps the frame hook from being
  // added again on each call.
  if (s.hooked) return;
  s.hooked = true;
  Runtime::AddBeforeUpdateHook("input", [] { Input::BeginFrame(); });
}

void Deliver(const DragEvent& event) {
  // Working on a copy also means that a listener removed during this event still hears it, and one
  // added now first hears the next.
  auto listeners = State().listeners;  // a listener may unsubscribe while being told
  for (auto& [id, listener] : listeners) listener(event);
}

// Limits each axis by itself, not the length: (1.5, -0.2) becomes (1, -0.2), and a full diagonal
// (1, 1) stays as it is.
Vector2 Clamped(Vector2 axis) { return {std::clamp(axis.x, -1.0f, 1.0f), std::clamp(axis.y, -1.0f, 1.0f)}; }

// Every platform call ends here, live or replayed, so a replay takes the same path as a device.
void Take(const InputEvent& e) {
  Hook();
  InputState& s = State();
  // The recorder hears the raw event, before clamping and before the filters below, so even text
  // that is dropped because text input is off gets recorded.
  if (s.recorder) s.recorder(e);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: s.queue.push_back({PointerChange::Kind::Down, e.pointerId, e.position}); break;
    case InputEvent::Kind::PointerMove: s.queue.push_back({PointerChange::Kind::Move, e.pointerId, e.position}); break;
    case InputEvent::Kind::PointerUp: s.queue.push_back({PointerChange::Kind::Up, e.pointerId, e.position}); break;
    case InputEvent::Kind::Key:
      // Count is the size of the key arrays, so using it as an index would run past their end.
      if (e.key == KeyCode::Count) break;
      s.keys[static_cast<size_t>(e.key)] = e.down;
      // Text input may be switched before the frame starts, so whether the player was typing is
      // noted on arrival.
      s.keyQueue.push_back({e.key, e.down, s.textInput});
      break;
    case InputEvent::Kind::Stick: s.stick = Clamped(e.position); break;
    case InputEvent::Kind::RightStick: s.rightStick = Clamped(e.position); break;
    case InputEvent::Kind::Scroll:
      if (e.amount != Vector2{}) s.scrollQueue.push_back({e.position, e.amount});
      break;
    case InputEvent::Kind::Text:
      if (s.textInput && !e.text.empty()) s.textQueue.push_back({TextEvent::Kind::Commit, e.text});
      break;
    case InputEvent::Kind::Composition:
      // Unlike committed text, an empty composition is passed on, so that the reader can learn
      // that nothing is being composed any more.
      if (s.textInput) s.textQueue.push_back({TextEvent::Kind::Composition, e.text});
      break;
    case InputEvent::Kind::EditKey:
      if (s.textInput) s.textQueue.push_back({TextEvent::Kind::Key, {}, e.editKey});
      break;
    case InputEvent::Kind::Count: break;
  }
}

void Receive(InputEvent e) {
  if (!State().playback) Take(e);
}

InputEvent Pointer(InputEvent::Kind kind, int64_t id, Vector2 position) {
  InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = position;
  return e;
}

}  // namespace

void Input::PointerDown(int64_t pointerId, Vector2 position) {
  Receive(Pointer(InputEvent::Kind::PointerDown, pointerId, position));
}

void Input::PointerMove(int64_t pointerId, Vector2 position) {
  Receive(Pointer(InputEvent::Kind::PointerMove, pointerId, position));
}

void Input::PointerUp(int64_t pointerId, Vector2 position) {
  Receive(Pointer(InputEvent::Kind::PointerUp, pointerId, position));
}

void Input::SetKey(KeyCode key, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  Receive(std::move(e));
}

void Input::SetStick(Vector2 axis) {
  InputEvent e;
  e.kind = InputEvent::Kind::Stick;
  e.position = axis;
  Receive(std::move(e));
}

void Input::SetRightStick(Vector2 axis) {
  InputEvent e;
  e.kind = InputEvent::Kind::RightStick;
  e.position = axis;
  Receive(std::move(e));
}

void Input::Scroll(Vector2 position, Vector2 amount) {
  InputEvent e;
  e.kind = InputEvent::Kind::Scroll;
  e.position = position;
  e.amount = amount;
  Receive(std::move(e));
}

void Input::PushText(std::string utf8) {
  InputEvent e;
  e.kind = InputEvent::Kind::Text;
  e.text = std::move(utf8);
  Receive(std::move(e));
}

void Input::SetComposition(std::string utf8) {
  InputEvent e;
  e.kind = InputEvent::Kind::Composition;
  e.text = std::move(utf8);
  Receive(std::move(e));
}

void Input::PushEditKey(EditKey key) {
  InputEvent e;
  e.kind = InputEvent::Kind::EditKey;
  e.editKey = key;
  Receive(std::move(e));
}

void Input::SetRecorder(std::function<void(const InputEvent&)> recorder) { State().recorder = std::move(recorder); }

void Input::SetPlayback(bool on) { State().playback = on; }

void Input::Apply(const InputEvent& event) { Take(event); }

void Input::SetTextInputPlatform(std::function<void(bool on)> platform) {
  State().textPlatform = std::move(platform);
  // A platform set while text input is already on is told at once; otherwise it would hear nothing
  // until the next change.
  if (State().textPlatform) State().textPlatform(State().textInput);
}

void Input::StartTextInput() {
  InputState& s = State();
  if (s.textInput) return;
  s.textInput = true;
  if (s.textPlatform) s.textPlatform(true);
}

void Input::StopTextInput() {
  InputState& s = State();
  if (!s.textInput) return;
  // Switched off before the platform is told, so text it commits while closing its keyboard is
  // dropped by Take. Queued text goes too, but this frame's textEvents stay readable.
  s.textInput = false;
  s.textQueue.clear();
  if (s.textPlatform) s.textPlatform(false);
}

bool Input::textInputActive() { return State().textInput; }

const std::vector<TextEvent>& Input::textEvents() { return State().textThisFrame; }

bool Input::GetKey(KeyCode key) {
  // A key pressed between frames 1 and 2 and released between 2 and 3 reads true in frame 2 and
  // false in frame 3.
  return key != KeyCode::Count && (State().keysAtFrameStart[static_cast<size_t>(key)] || GetKeyDown(key));
}

// From the events, not from two snapshots of the state: a key pressed and released between two
// frames was still pressed.
bool Input::GetKeyDown(KeyCode key) {
  const auto& events = State().keysThisFrame;
  return std::any_of(events.begin(), events.end(), [key](const KeyEvent& e) { return e.down && e.key == key; });
}

const std::vector<KeyEvent>& Input::keyEvents() { return State().keysThisFrame; }

const std::vector<ScrollEvent>& Input::scrollEvents() { return State().scrollThisFrame; }

Vector2 Input::stick() { return State().stick; }

Vector2 Input::rightStick() { return State().rightStick; }

int Input::AddDragListener(std::function<void(const DragEvent&)> listener) {
  // Hooked here as well, so the frame hook exists even if a listener comes before the first
  // platform call.
  Hook();
  InputState& s = State();
  s.listeners.emplace_back(s.nextListener, std::move(listener));
  return s.nextListener++;
}

void Input::RemoveDragListener(int id) {
  std::erase_if(State().listeners, [id](const auto& l) { return l.first == id; });
}

void Input::BeginFrame() {
  InputState& s = State();
  s.keysAtFrameStart = s.keys;
  // The swap drops last frame's events and hands their storage to the queue for reuse, which is
  // why references from keyEvents hold for one frame only.
  s.keysThisFrame.swap(s.keyQueue);
  s.keyQueue.clear();
  s.scrollThisFrame.swap(s.scrollQueue);
  s.scrollQueue.clear();
  s.textThisFrame.swap(s.textQueue);
  s.textQueue.clear();
  // Taken out first, so a pointer call made by a listener during delivery waits for the next frame
  // instead of growing the list being walked.
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (const PointerChange& change : queue) {
    switch (change.kind) {
      case PointerChange::Kind::Down:
        // With pointer 1 down, then 2 down, 1 up and 2 moved, listeners get Begin and End from
        // pointer 1 and nothing from 2, which must come down again to drive.
        if (s.driver) break;
        s.driver = change.id;
        Deliver({DragPhase::Begin, change.position});
        break;
      case PointerChange::Kind::Move:
        // An empty driver equals no id, so moves without a driving pointer are ignored.
        if (s.driver == change.id) Deliver({DragPhase::Drag, change.position});
        break;
      case PointerChange::Kind::Up:
        if (s.driver != change.id) break;
        s.driver.reset();
        Deliver({DragPhase::End, change.position});
        break;
    }
  }
}

void Input::Reset() {
  InputState& s = State();
  bool hooked = s.hooked;
  auto platform = std::move(s.textPlatform);
  if (s.textInput && platform) platform(false);
  // The recorder, playback mode and driving pointer go as well; a finger still down does nothing
  // more until its next press. The frame hook and text platform are put back because they belong
  // to the running program, not to one session.
  s = InputState();
  s.hooked = hooked;
  s.textPlatform = std::move(platform);
}

}  // namespace engine
