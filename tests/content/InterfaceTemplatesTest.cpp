#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "InterfaceFixture.h"
#include "content/ui/AdOverlay.h"
#include "content/ui/InterfaceSprites.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace {

using InterfaceTemplates = InterfaceFixture;

const std::filesystem::path kInterface = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui";

// The templates under one folder of the interface, by resource path ("Prefab/HomePanel").
std::vector<std::string> ShippedTemplates(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kInterface / folder)) {
    if (entry.path().extension() == ".json")
      paths.push_back(
          folder + "/" +
          std::filesystem::relative(entry.path(), kInterface / folder).replace_extension().generic_string());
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

// Each template as it opens, on phones, a tablet and landscape monitors up to an ultra-wide one:
// every control, picture and label shows whole on the screen, and no control or label is drawn
// over another (a label on its own button, and an input field's placeholder under its text,
// excepted). The host's own overlays carry their scaler and open as canvases of their own.
TEST_F(InterfaceTemplates, NoButtonOrLabelCoversAnotherOrLeavesTheScreen) {
  content::RegisterAdOverlay();
  engine::SceneObject& root = content::BuildInterfaceRoot();
  std::vector<std::string> templates = ShippedTemplates("Prefab");
  for (std::string& path : ShippedTemplates("Host")) templates.push_back(std::move(path));
  for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{720, 1560}, std::pair{768, 1024},
                      std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2560, 1080}}) {
    engine::Screen::SetSize(w, h);
    const engine::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (const std::string& path : templates) {
      engine::SceneObject* templ = engine::Resources::Load(path);
      ASSERT_NE(templ, nullptr) << path;
      const bool ownCanvas = templ->GetComponent<engine::CanvasScaler>() != nullptr;
      engine::SceneObject* copy = engine::Instantiate(*templ, ownCanvas ? nullptr : &root.transform());
      copy->SetActive(true);
      engine::CanvasSystem::Update();
      const std::string where = path + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
      for (auto* image : copy->GetComponentsInChildren<engine::Image>()) {
        if (!image->isActiveAndEnabled()) continue;
        // A backdrop larger than the whole reference canvas (rays, a glow) bleeds off its edges by design.
        const engine::Rect size = engine::RectOf(image->gameObject()).rect();
        if (size.width > content::kCanvasReferenceWidth || size.height > content::kCanvasReferenceHeight) continue;
        const engine::Rect r = Clipped(image->gameObject(), engine::RectOf(image->gameObject()).screenRect());
        if (r.width <= 0 || r.height <= 0) continue;
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.xMax() <= screen.width + 1 && r.yMax() <= screen.height + 1)
            << where << image->transform().parent()->gameObject().name() << "/" << image->gameObject().name()
            << " leaves the screen";
      }
      std::vector<std::pair<engine::SceneObject*, engine::Rect>> shown;
      for (auto* control : copy->GetComponentsInChildren<engine::Selectable>())
        shown.emplace_back(&control->gameObject(),
                           Clipped(control->gameObject(), engine::RectOf(control->gameObject()).screenRect()));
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
