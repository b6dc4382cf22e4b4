/*
 * Feeds InputControl one drag from two sources: pointer events pass their positions on, while
 * Update polls keys and stick and moves a virtual finger round the screen centre. fingerDown and
 * virtualDown record which source holds the drag; a finger has priority, and Update leaves the
 * drag alone until it lifts.
 */
#include "game/movement/DragSurface.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/movement/InputControl.h"

namespace game {

namespace {

engine::Vector2 KeyDirection() {
  using engine::Input;
  using engine::KeyCode;
  engine::Vector2 d;
  if (Input::GetKey(KeyCode::Up) || Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::PadUp)) d.y += 1;
  if (Input::GetKey(KeyCode::Down) || Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::PadDown)) d.y -= 1;
  if (Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::PadRight)) d.x += 1;
  if (Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::PadLeft)) d.x -= 1;
  return d;
}

}  // namespace

void DragSurface::OnPointerDown(engine::PointerEventData& e) {
  InputControl* input = InputControl::Instance();
  if (!input) return;
  fingerDown = true;
  virtualDown = false;  // a finger takes over from the keys
  input->OnBeginDrag(e.position);
}

void DragSurface::OnDrag(engine::PointerEventData& e) {
  if (InputControl* input = InputControl::Instance(); input && fingerDown) input->OnDrag(e.position);
}

void DragSurface::OnPointerUp(engine::PointerEventData&) {
  // A release without a press taken here ends nothing, so a drag held by the keys goes on.
  if (!fingerDown) return;
  fingerDown = false;
  if (InputControl* input = InputControl::Instance()) input->OnEndDrag();
}

// Update no longer runs once disabled, so an open drag is ended here or the steering would stay
// held.
void DragSurface::OnDisable() {
  if (!fingerDown && !virtualDown) return;
  fingerDown = virtualDown = false;
  if (InputControl* input = InputControl::Instance()) input->OnEndDrag();
}

void DragSurface::Update() {
  InputControl* input = InputControl::Instance();
  if (!input || fingerDown) return;
  engine::Vector2 direction = KeyDirection();
  engine::Vector2 stick = engine::Input::stick();
  if (stick.magnitude() > stickDeadZone) direction += stick;
  const engine::Vector2 anchor{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  if (direction.sqrMagnitude() > 0) {
    if (!virtualDown) {
      virtualDown = true;
      input->OnBeginDrag(anchor);
    }
    // Normalising gives every input the same reach: at 120 pixels, Up with Right, (1, 1), moves
    // about 85 on each axis, and a half-tilted stick steers like a full one.
    input->OnDrag(anchor + direction.normalized() * virtualReach);
  } else if (virtualDown) {
    virtualDown = false;
    input->OnEndDrag();
  }
}

}  // namespace game
