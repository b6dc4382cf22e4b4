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
  bool hooked = false;
};

InputState& State() {
  static InputState state;
  return state;
}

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

}  // namespace

void Input::PointerDown(int64_t pointerId, Vector2 position) {
  Hook();
  State().queue.push_back({PointerChange::Kind::Down, pointerId, position});
}

void Input::PointerMove(int64_t pointerId, Vector2 position) {
  Hook();
  State().queue.push_back({PointerChange::Kind::Move, pointerId, position});
}

void Input::PointerUp(int64_t pointerId, Vector2 position) {
  Hook();
  State().queue.push_back({PointerChange::Kind::Up, pointerId, position});
}

void Input::SetKey(KeyCode key, bool down) {
  Hook();
  if (key != KeyCode::Count) State().keys[static_cast<size_t>(key)] = down;
}

void Input::SetStick(Vector2 axis) {
  Hook();
  State().stick = {std::clamp(axis.x, -1.0f, 1.0f), std::clamp(axis.y, -1.0f, 1.0f)};
}

void Input::PushText(std::string utf8) {
  Hook();
  if (State().textInput && !utf8.empty()) State().textQueue.push_back({TextEvent::Kind::Commit, std::move(utf8)});
}

void Input::SetComposition(std::string utf8) {
  Hook();
  if (State().textInput) State().textQueue.push_back({TextEvent::Kind::Composition, std::move(utf8)});
}

void Input::PushEditKey(EditKey key) {
  Hook();
  if (State().textInput) State().textQueue.push_back({TextEvent::Kind::Key, {}, key});
}

void Input::SetTextInputPlatform(std::function<void(bool on)> platform) {
  State().textPlatform = std::move(platform);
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
  s.textQueue.clear();
  if (s.textPlatform) s.textPlatform(false);
}

bool Input::textInputActive() { return State().textInput; }

const std::vector<TextEvent>& Input::textEvents() { return State().textThisFrame; }

bool Input::GetKey(KeyCode key) { return key != KeyCode::Count && State().keysAtFrameStart[static_cast<size_t>(key)]; }

bool Input::GetKeyDown(KeyCode key) {
  if (key == KeyCode::Count) return false;
  size_t k = static_cast<size_t>(key);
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
  s.keysLastFrame = s.keysAtFrameStart;
  s.keysAtFrameStart = s.keys;
  s.textThisFrame.swap(s.textQueue);
  s.textQueue.clear();
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (const PointerChange& change : queue) {
    switch (change.kind) {
      case PointerChange::Kind::Down:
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
  bool hooked = s.hooked;
  auto platform = std::move(s.textPlatform);
  if (s.textInput && platform) platform(false);
  s = InputState();
  s.hooked = hooked;
  s.textPlatform = std::move(platform);
}

}  // namespace engine
