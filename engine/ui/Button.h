#pragma once
// A control that calls its listeners when clicked, while interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  THRONG_COMPONENT(Button)
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
