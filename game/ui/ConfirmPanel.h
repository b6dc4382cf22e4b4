#pragma once
// A yes-or-no pop-up in front of an action that cannot be undone: opened with the question's text and
// the action; the action runs only on the confirming button.

#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class ConfirmPanel : public BasePanel {
  THRONG_COMPONENT(ConfirmPanel)
 public:
  engine::Handle<engine::Text> text_message;  // from the template

  // args: [std::string question, std::function<void()> action]; a missing action makes it a
  // question with nothing behind it, which only closes.
  void OnOpenPanel(const ArgList& args) override;
  void OnClosePanel(const ArgList& args) override;

  void OnClickedConfirm();
  void OnClickedCancel();

 private:
  std::function<void()> action;
};

}  // namespace game
