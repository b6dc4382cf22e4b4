/*
 * Puts the credits back at the top on each opening; without a scroll view or content it just
 * opens.
 */
#include "game/ui/CreditsPanel.h"

#include "engine/ui/RectTransform.h"

namespace game {

void CreditsPanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  engine::ScrollRect* view = scroll.get();
  engine::RectTransform* content = view ? view->content.get() : nullptr;
  if (!content) return;
  // Speed left from an earlier scroll would carry the content away from the top again.
  view->StopMovement();
  content->set_anchoredPosition({0, 0});
}

void CreditsPanel::OnClickedClose() { ClosePanel(); }

}  // namespace game
