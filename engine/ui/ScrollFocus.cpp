#include "engine/ui/ScrollFocus.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

bool ScrollFocus::OnMove(MoveDirection direction) {
  ScrollRect* scroll = GetComponent<ScrollRect>();
  RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content) return false;
  // A key towards the top shows what lies above: the content moves down.
  Vector2 delta;
  switch (direction) {
    case MoveDirection::Up: delta = {0, -step}; break;
    case MoveDirection::Down: delta = {0, step}; break;
    case MoveDirection::Left: delta = {step, 0}; break;
    case MoveDirection::Right: delta = {-step, 0}; break;
  }
  // Along a locked axis nothing moves, and the focus moves on.
  const Vector2 before = content->anchoredPosition();
  scroll->ScrollBy(delta);
  return content->anchoredPosition() != before;
}

}  // namespace engine
