#pragma once
// The click sound of a button or toggle on the same object ("audio/anniu" on the effects layer).

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace game {

class ButtonTool : public engine::Component {
  THRONG_COMPONENT(ButtonTool)
 public:
  std::string soundname = "anniu";  // kept for the templates; the clip's path is fixed

  // Loaded on first use and kept; none when the clip is missing, which silences the clicks.
  std::shared_ptr<const engine::AudioClip> clip();
  void OnClickedBtn();
  void OnClickedToggle(bool on);

 protected:
  void Start() override;

 private:
  std::shared_ptr<const engine::AudioClip> _clip;
  bool loaded = false;
};

}  // namespace game
