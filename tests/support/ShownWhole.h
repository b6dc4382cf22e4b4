#pragma once
// The check that an interface tree, as laid out on the screen it was last updated for, shows every
// control, picture and label whole on that screen, with no control or label drawn over another (a
// label on its own button, and an input field's placeholder under its text, excepted).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/InterfaceSprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace shown_whole {

// Where a label's letters are drawn: its box shrunk to the laid-out text, placed as it aligns.
inline engine::Rect Letters(engine::Text& text) {
  engine::RectTransform& rt = engine::RectOf(text.gameObject());
  engine::Rect box = rt.screenRect();
  if (rt.rect().width <= 0 || rt.rect().height <= 0) return box;
  const float scale = box.width / rt.rect().width;
  engine::Vector2 wanted = text.PreferredSize(rt.rect().width) * scale;
  const float w = std::min(box.width, wanted.x), h = std::min(box.height, wanted.y);
  const int a = static_cast<int>(text.settings.alignment);
  const float column = static_cast<float>(a % 3) * 0.5f, row = 1 - static_cast<float>(a / 3) * 0.5f;
  return {box.x + (box.width - w) * column, box.y + (box.height - h) * row, w, h};
}

// A scrolled list's content reaches past its mask: only what the masks let through is shown.
inline engine::Rect Clipped(const engine::SceneObject& node, engine::Rect r) {
  for (const engine::Transform* t = node.transform().parent(); t; t = t->parent()) {
    if (!t->gameObject().GetComponent<engine::RectMask>()) continue;
    engine::Rect m = engine::RectOf(t->gameObject()).screenRect();
    float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
    float x1 = std::min(r.xMax(), m.xMax()), y1 = std::min(r.yMax(), m.yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return r;
}

inline bool Within(const engine::SceneObject& inner, const engine::SceneObject& outer) {
  for (const engine::Transform* t = &inner.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &outer) return true;
  }
  return false;
}

inline bool InOneInputField(const engine::SceneObject& a, const engine::SceneObject& b) {
  const engine::Transform* parent = a.transform().parent();
  return parent && parent == b.transform().parent() && parent->gameObject().GetComponent<engine::InputField>();
}

inline std::string PathOf(const engine::SceneObject& node) {
  const engine::Transform* parent = node.transform().parent();
  return (parent ? parent->gameObject().name() + "/" : std::string()) + node.name();
}

// One pixel of slack each side: edges laid out at fractions of a pixel.
inline bool OnScreen(const engine::Rect& r) {
  return r.x >= -1 && r.y >= -1 && r.xMax() <= static_cast<float>(engine::Screen::width()) + 1 &&
         r.yMax() <= static_cast<float>(engine::Screen::height()) + 1;
}

}  // namespace shown_whole

// `where` names the tree and the screen in the failure messages.
inline void ExpectShownWhole(engine::SceneObject& tree, const std::string& where) {
  using namespace shown_whole;
  for (auto* image : tree.GetComponentsInChildren<engine::Image>()) {
    if (!image->isActiveAndEnabled()) continue;
    // A backdrop larger than the whole reference canvas (rays, a glow) bleeds off its edges by design.
    const engine::Rect size = engine::RectOf(image->gameObject()).rect();
    if (size.width > content::kCanvasReferenceWidth || size.height > content::kCanvasReferenceHeight) continue;
    const engine::Rect r = Clipped(image->gameObject(), engine::RectOf(image->gameObject()).screenRect());
    if (r.width <= 0 || r.height <= 0) continue;
    EXPECT_TRUE(OnScreen(r)) << where << PathOf(image->gameObject()) << " leaves the screen";
  }
  std::vector<std::pair<engine::SceneObject*, engine::Rect>> shown;
  for (auto* control : tree.GetComponentsInChildren<engine::Selectable>())
    shown.emplace_back(&control->gameObject(),
                       Clipped(control->gameObject(), engine::RectOf(control->gameObject()).screenRect()));
  for (auto* text : tree.GetComponentsInChildren<engine::Text>()) {
    if (!text->enabled()) continue;
    shown.emplace_back(&text->gameObject(), Clipped(text->gameObject(), Letters(*text)));
    // A line taller than its box is dropped whole: the label would show nothing.
    const engine::Rect box = engine::RectOf(text->gameObject()).rect();
    if (!text->settings.bestFit && text->settings.verticalOverflow == engine::VerticalWrapMode::Truncate) {
      EXPECT_LE(text->PreferredSize(box.width).y, box.height + 1)
          << where << text->gameObject().name() << " \"" << text->text() << "\" is too tall for its box";
    }
  }
  // Whatever a mask hides wholly shows nowhere.
  std::erase_if(shown, [](const auto& s) { return s.second.width <= 0 || s.second.height <= 0; });
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto& [node, r] = shown[i];
    EXPECT_TRUE(OnScreen(r)) << where << node->name() << " leaves the screen";
    for (size_t j = 0; j < i; ++j) {
      const auto& [other, o] = shown[j];
      if (Within(*node, *other) || Within(*other, *node) || InOneInputField(*node, *other)) continue;
      EXPECT_FALSE(r.Overlaps(o)) << where << PathOf(*node) << " covers " << PathOf(*other);
    }
  }
}
