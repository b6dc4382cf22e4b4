/*
 * Collects platform input as it comes and passes keys, text and drags to the game at the start of
 * a frame. Each platform call builds an InputEvent and goes through Receive, which drops it during
 * playback, to Take, which stores it; Apply enters at Take, so replayed events pass. BeginFrame,
 * hooked in before the update, moves keys and text into the frame's copies and turns pointer
 * changes into drag events for the listeners. The stick has no such copy and is read live.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct PointerChange {
  enum class Kind { Down, Move, Up } kind;
  int64_t id;
  Vector2 position;
};

struct InputState {
  std::vector<PointerChange> queue;
  std::optional<int64_t> driver;  // the pointer whose drag the game sees
  // Three stages of the same keys: the live state, the copy of the frame before, and the copy this
  // frame reads.
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysLastFrame{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keysAtFrameStart{};
  Vector2 stick;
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

// Registers the frame hook at the first event or listener; the flag keeps it to one.
void Hook() {
  InputState& s = State();
  if (s.hooked) return;
  s.hooked = true;
  Runtime::AddBeforeUpdateHook("input", [] { Input::BeginFrame(); });
}

void Deliver(const DragEvent& event) {
  auto listeners = State().listeners;  // a listener may unsubscribe while being told
  for (auto& [id, listener] : listeners) listener(event);
}

// Every platform call ends here, live or replayed, so a replay takes the same path as a device.
void Take(const InputEvent& e) {
  Hook();
  InputState& s = State();
  // The recorder gets the event as it came, before clamping or the text filters, so a replay meets
  // the same checks.
  if (s.recorder) s.recorder(e);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: s.queue.push_back({PointerChange::Kind::Down, e.pointerId, e.position}); break;
    case InputEvent::Kind::PointerMove: s.queue.push_back({PointerChange::Kind::Move, e.pointerId, e.position}); break;
    case InputEvent::Kind::PointerUp: s.queue.push_back({PointerChange::Kind::Up, e.pointerId, e.position}); break;
    case InputEvent::Kind::Key:
      // Count stands for no key here and would index one past the array.
      if (e.key != KeyCode::Count) s.keys[static_cast<size_t>(e.key)] = e.down;
      break;
    case InputEvent::Kind::Stick:
      // Each axis is limited by itself: (2, -0.5) becomes (1, -0.5).
      s.stick = {std::clamp(e.position.x, -1.0f, 1.0f), std::clamp(e.position.y, -1.0f, 1.0f)};
      break;
    case InputEvent::Kind::Text:
      // Text counts just while text input is on. An empty commit is dropped, but an empty
      // composition below goes through.
      if (s.textInput && !e.text.empty()) s.textQueue.push_back({TextEvent::Kind::Commit, e.text});
      break;
    case InputEvent::Kind::Composition:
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
  // A platform set late learns at once whether text input is already on.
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
  s.textInput = false;
  // Text that no frame has seen is dropped; this frame's events stay readable until the next
  // BeginFrame.
  s.textQueue.clear();
  if (s.textPlatform) s.textPlatform(false);
}

bool Input::textInputActive() { return State().textInput; }

const std::vector<TextEvent>& Input::textEvents() { return State().textThisFrame; }

bool Input::GetKey(KeyCode key) { return key != KeyCode::Count && State().keysAtFrameStart[static_cast<size_t>(key)]; }

bool Input::GetKeyDown(KeyCode key) {
  if (key == KeyCode::Count) return false;
  size_t k = static_cast<size_t>(key);
  // True for one frame: a key pressed before frame 5 and held gives true in 5 and false in 6,
  // where both copies are set.
  return State().keysAtFrameStart[k] && !State().keysLastFrame[k];
}

Vector2 Input::stick() { return State().stick; }

int Input::AddDragListener(std::function<void(const DragEvent&)> listener) {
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
  // The old frame copy must be saved before the live keys overwrite it, or GetKeyDown would never
  // be true.
  s.keysLastFrame = s.keysAtFrameStart;
  s.keysAtFrameStart = s.keys;
  s.textThisFrame.swap(s.textQueue);
  s.textQueue.clear();
  // Taken out whole, since a listener may cause new pointer events; those wait for the next frame.
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (const PointerChange& change : queue) {
    switch (change.kind) {
      case PointerChange::Kind::Down:
        // One pointer drags at a time: with 1 down, a press of 2 is ignored, and so are its moves
        // and release. After 1 lifts, 2 must press again to drag.
        if (s.driver) break;
        s.driver = change.id;
        Deliver({DragPhase::Begin, change.position});
        break;
      case PointerChange::Kind::Move:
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
  // The flag is carried over so that the hook is not registered a second time. The platform is
  // kept as well, and is told to switch off if text input was on; listeners, recorder, playback
  // and queued input are gone afterwards.
  bool hooked = s.hooked;
  auto platform = std::move(s.textPlatform);
  if (s.textInput && platform) platform(false);
  s = InputState();
  s.hooked = hooked;
  s.textPlatform = std::move(platform);
}

}  // namespace engine
