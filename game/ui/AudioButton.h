#pragma once
// A button that plays its own audio source after its click has been handled, while it can be used.

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioButton : public engine::Button {
  THRONG_COMPONENT(AudioButton)
 public:
  engine::Handle<engine::AudioSource> audio;  // taken from this object on creation when not set

  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
};

}  // namespace game
