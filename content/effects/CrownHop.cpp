/*
 * Keeps a hop cycle going through two other components on the same object. The trigger's delay
 * ends in Hop, the clip's landing event calls `landed`, and that starts the next delay. If either
 * component is missing, OnEnable starts nothing.
 */
#include "content/effects/CrownHop.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/AnimatorEventManager.h"
#include "game/presentation/TriggerEvent.h"

namespace content {

void CrownHop::OnEnable() {
  auto* events = gameObject().GetComponent<game::AnimatorEventManager>();
  auto* trigger = gameObject().GetComponent<game::TriggerEvent>();
  if (!events || !trigger) return;
  // Made once and kept, so that OnDisable removes the very callback that was added.
  if (!landed)
    landed = game::MakeAnimationCallback([this] {
      if (auto* t = gameObject().GetComponent<game::TriggerEvent>()) t->DoDelayed(rest);
    });
  events->AddGeneralEvent(kLanded, landed);
  delayedListener = trigger->onDelayed.AddListener([this] { Hop(); });
  trigger->DoDelayed(firstHop);
}

void CrownHop::OnDisable() {
  if (auto* events = gameObject().GetComponent<game::AnimatorEventManager>()) events->RemoveEvent(kLanded, landed);
  if (auto* trigger = gameObject().GetComponent<game::TriggerEvent>())
    trigger->onDelayed.RemoveListener(delayedListener);
}

void CrownHop::Hop() {
  if (auto* animation = gameObject().GetComponent<engine::Animation>()) animation->Play(kClip);
}

}  // namespace content
