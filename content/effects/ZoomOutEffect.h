#pragma once
// The zoom-out effect: a ring of speed lines that rushes outward across the view while the camera
// pulls back, registered as a template with the animation state "Effect".

namespace engine {
class Animator;
}

namespace content {

// The template's animator (the match scene copies it and plays "Effect").
engine::Animator* ZoomOutEffect();

}  // namespace content
