/*
 * Clones a hidden toast for each opening that brings a text and hands that text to the clone,
 * which then times its own removal. Toasts opened in quick succession exist side by side, since no
 * earlier one is touched.
 */
#include "game/ui/UIAlertPanel.h"

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ArgList.h"
#include "game/ui/UIAlertItem.h"

namespace game {

void UIAlertPanel::Start() {
  // A canvas already on the object is reused, and one is added only if there is none.
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  if (!canvas) canvas = gameObject().AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
}

void UIAlertPanel::OnOpenPanel(const ArgList& args) {
  engine::SceneObject* item = obj_item.get();
  if (args.empty() || !item) return;
  engine::SceneObject* toast = engine::Instantiate(*item, item->transform().parent(), false);
  toast->transform().set_localScale(engine::Vector3::one());
  toast->transform().set_localRotation(engine::Quaternion::identity());
  toast->transform().set_localPosition(engine::Vector3::zero());
  engine::RectTransform& rect = engine::RectOf(*toast);
  rect.set_localScale({1, 1});
  rect.set_localRotation(0);
  rect.set_anchoredPosition({0, 0});
  // The clone is switched on here because the toast it is copied from is kept hidden.
  toast->SetActive(true);
  if (UIAlertItem* alert = toast->GetComponent<UIAlertItem>()) alert->SetValue(ArgText(args[0]));
}

}  // namespace game
