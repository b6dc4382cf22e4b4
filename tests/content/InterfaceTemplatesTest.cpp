#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace {

using InterfaceTemplates = InterfaceFixture;

const std::filesystem::path kTemplates = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui/Prefab";

std::vector<std::string> ShippedTemplates() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kTemplates)) {
    if (entry.path().extension() == ".json")
      paths.push_back("Prefab/" +
                      std::filesystem::relative(entry.path(), kTemplates).replace_extension().generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Where a label's letters are drawn: its box shrunk to the laid-out text, placed as it aligns.
engine::Rect Letters(engine::Text& text) {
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
engine::Rect Clipped(const engine::SceneObject& node, engine::Rect r) {
  for (const engine::Transform* t = node.transform().parent(); t; t = t->parent()) {
    if (!t->gameObject().GetComponent<engine::RectMask>()) continue;
    engine::Rect m = engine::RectOf(t->gameObject()).screenRect();
    float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
    float x1 = std::min(r.xMax(), m.xMax()), y1 = std::min(r.yMax(), m.yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return r;
}

bool Within(const engine::SceneObject& inner, const engine::SceneObject& outer) {
  for (const engine::Transform* t = &inner.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &outer) return true;
  }
  return false;
}

bool InOneInputField(const engine::SceneObject& a, const engine::SceneObject& b) {
  const engine::Transform* parent = a.transform().parent();
  return parent && parent == b.transform().parent() && parent->gameObject().GetComponent<engine::InputField>();
}

// Every shipped template builds, and a panel's template carries its own name as identifier.
TEST_F(InterfaceTemplates, EveryShippedTemplateLoads) {
  engine::LogCapture log;
  int count = 0;
  const std::filesystem::path folder = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui/Prefab";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::string path = "Prefab/" + std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
    engine::SceneObject* templ = engine::Resources::Load(path);
    ASSERT_NE(templ, nullptr) << path;
    ++count;
    if (auto* panel = templ->GetComponent<game::BasePanel>()) {
      EXPECT_EQ(game::PanelNameText(panel->panel_name), templ->name()) << path;
    }
  }
  EXPECT_GT(count, 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
}

// Each template as it opens, on the reference screen and on a taller phone: every button and
// every label shows whole on the screen, and none is drawn over another (a label on its own
// button, and an input field's placeholder under its text, excepted).
TEST_F(InterfaceTemplates, NoButtonOrLabelCoversAnotherOrLeavesTheScreen) {
  engine::SceneObject& root = content::BuildInterfaceRoot();
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{720, 1560}}) {
    engine::Screen::SetSize(w, h);
    const engine::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (const std::string& path : ShippedTemplates()) {
      engine::SceneObject* templ = engine::Resources::Load(path);
      ASSERT_NE(templ, nullptr) << path;
      engine::SceneObject* copy = engine::Instantiate(*templ, &root.transform());
      copy->SetActive(true);
      engine::CanvasSystem::Update();
      std::vector<std::pair<engine::SceneObject*, engine::Rect>> shown;
      for (auto* button : copy->GetComponentsInChildren<engine::Button>())
        shown.emplace_back(&button->gameObject(),
                           Clipped(button->gameObject(), engine::RectOf(button->gameObject()).screenRect()));
      for (auto* text : copy->GetComponentsInChildren<engine::Text>()) {
        if (!text->enabled()) continue;
        shown.emplace_back(&text->gameObject(), Clipped(text->gameObject(), Letters(*text)));
        // A line taller than its box is dropped whole: the label would show nothing.
        const engine::Rect box = engine::RectOf(text->gameObject()).rect();
        if (!text->settings.bestFit && text->settings.verticalOverflow == engine::VerticalWrapMode::Truncate) {
          EXPECT_LE(text->PreferredSize(box.width).y, box.height + 1)
              << path << ": " << text->gameObject().name() << " \"" << text->text() << "\" is too tall for its box";
        }
      }
      const std::string where = path + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
      // Whatever a mask hides wholly shows nowhere.
      std::erase_if(shown, [](const auto& s) { return s.second.width <= 0 || s.second.height <= 0; });
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [node, r] = shown[i];
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.xMax() <= screen.width + 1 && r.yMax() <= screen.height + 1)
            << where << node->name() << " leaves the screen";
        for (size_t j = 0; j < i; ++j) {
          const auto& [other, o] = shown[j];
          if (Within(*node, *other) || Within(*other, *node) || InOneInputField(*node, *other)) continue;
          EXPECT_FALSE(r.Overlaps(o)) << where << node->transform().parent()->gameObject().name() << "/" << node->name()
                                      << " covers " << other->transform().parent()->gameObject().name() << "/"
                                      << other->name();
        }
      }
      engine::Runtime::DestroyImmediate(copy);
    }
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
