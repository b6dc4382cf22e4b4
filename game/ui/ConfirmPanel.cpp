/*
 * Keeps the action passed on opening until the player answers. Confirming takes it out, closes the
 * panel and runs it; the close hook drops what is left, so an old action cannot answer a later
 * question.
 */
#include "game/ui/ConfirmPanel.h"

#include <string>
#include <utility>

namespace game {

void ConfirmPanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  const std::string* question = ArgAt<std::string>(args, 0);
  if (engine::Text* text = text_message.get(); text && question) text->set_text(*question);
  const std::function<void()>* confirmed = ArgAt<std::function<void()>>(args, 1);
  action = confirmed ? *confirmed : nullptr;
}

void ConfirmPanel::OnClosePanel(const ArgList& args) {
  BasePanel::OnClosePanel(args);
  action = nullptr;
}

void ConfirmPanel::OnClickedConfirm() {
  // Taken before closing: the action may reopen panels, this one included.
  std::function<void()> run = std::move(action);
  ClosePanel();
  if (run) run();
}

void ConfirmPanel::OnClickedCancel() { ClosePanel(); }

}  // namespace game
