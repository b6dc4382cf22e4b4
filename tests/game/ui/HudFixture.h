/*
 * Lets a test open the real HUD without asset files. SetUp registers a builder for each panel
 * under its prefab path, and the panel manager uses it when the panel is opened. The builder for
 * the HUD creates the nodes and fills in the references by hand, while the screens that the HUD
 * may open get a recorder in place of their real panel. OpenHud relies on the templates and the
 * manager from SetUp, so a derived fixture has to run that first.
 */
#pragma once
// A small match world with the interface's panel container, a HUD built in code from the same
// components its template uses, and spy panels for the screens the HUD opens.

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/MatchFixture.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GuidePostElement.h"
#include "game/ui/UIPanelManager.h"

namespace hud_test {

// Records each opening with its arguments.
class SpyPanel : public game::BasePanel {
  THRONG_COMPONENT(SpyPanel)
 public:
  struct Opening {
    game::PanelName panel;
    game::ArgList args;
  };
  // Shared by all the spies and not tied to the life of a panel, so a test can read it without
  // finding the panel first; HudWorld empties it before each test.
  static inline std::vector<Opening> openings;
  void OnOpenPanel(const game::ArgList& args) override { openings.push_back({panel_name, args}); }
  // Counts how often the panel was opened, not whether it is open now.
  static int Count(game::PanelName panel) {
    int n = 0;
    for (const Opening& o : openings) n += o.panel == panel ? 1 : 0;
    return n;
  }
};

inline engine::SceneObject& Node(const char* name, engine::SceneObject& parent) {
  engine::SceneObject* node = engine::SceneObject::Create(name, &parent.transform());
  // Called for its effect: the node has its rectangle before any component is added or its parent
  // is laid out.
  engine::RectOf(*node);
  return *node;
}

inline engine::Text* TextNode(const char* name, engine::SceneObject& parent) {
  return Node(name, parent).AddComponent<engine::Text>();
}

inline game::RankItem* Row(const char* name, engine::SceneObject& parent) {
  engine::SceneObject& row = Node(name, parent);
  auto* item = row.AddComponent<game::RankItem>();
  item->bg = row.AddComponent<engine::Image>();
  item->bg->set_color(engine::Color(0, 0, 0, 0.5f));
  item->text_ranknum = TextNode("Rank", row);
  item->text_playername = TextNode("Name", row);
  item->text_peoplenum = TextNode("Count", row);
  item->img_people = Node("People", row).AddComponent<engine::Image>();
  return item;
}

// A badge: a plate, a name, a score, a level group and an arrow on its pivot.
inline void BuildBadge(engine::SceneObject& badge) {
  // Pinned to the lower left, unlike the shipped one: placement must not depend on the anchors.
  engine::RectOf(badge).SetAnchors({0, 0}, {0, 0});
  engine::RectOf(badge).set_sizeDelta({66, 44});
  auto* e = badge.AddComponent<game::GuidePostElement>();
  engine::SceneObject& pivot = Node("ArrowPivot", badge);
  // The pivot turns and the arrow is shifted along the pivot's x axis, so the two need separate
  // nodes: one offset then works for every direction.
  e->forwardParent = &engine::RectOf(pivot);
  engine::SceneObject& arrow = Node("Arrow", pivot);
  e->forward = &engine::RectOf(arrow);
  e->img_forward = arrow.AddComponent<engine::Image>();
  e->backGround = Node("Plate", badge).AddComponent<engine::Image>();
  e->num = TextNode("Num", badge);
  e->name = TextNode("Name", badge);
  engine::SceneObject& level = Node("Level", badge);
  e->obj_level = &level;
  e->level = TextNode("Value", level);
}

inline void BuildHud(engine::SceneObject& root, int rows) {
  // Switched off before the component is added, so the HUD does not start running while the
  // references below are still unset.
  root.SetActive(false);
  engine::RectTransform& rect = engine::RectOf(root);
  // Anchors in opposite corners with no extra size make the HUD fill its parent, whatever the
  // screen size.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.set_sizeDelta({0, 0});
  auto* hud = root.AddComponent<game::GamePanel>();
  hud->panel_name = game::PanelName::GamePanel;
  hud->giveIteminfo = "A gift";
  hud->time.text_time = TextNode("Time", root);
  engine::SceneObject& countDown = Node("CountDown", root);
  hud->time.obj_countDown = &countDown;
  hud->time.text_countDown = TextNode("Value", countDown);
  engine::SceneObject& board = Node("Board", root);
  // The order of creation is the order of the places: with three rows, index 0 is the top one and
  // index 2 the last.
  for (int i = 0; i < rows; ++i) hud->TopRank.emplace_back(Row("Row", board));
  hud->selfRank = Row("Own", board);
  hud->text_killnum = TextNode("Kills", root);
  engine::SceneObject& notice = Node("KillNotice", root);
  notice.SetActive(false);
  hud->killNode = &notice;
  hud->killValue = TextNode("Value", notice);
  hud->guidFinger = &Node("DragHint", root);
  engine::SceneObject& badges = Node("Badges", root);
  engine::RectTransform& area = engine::RectOf(badges);
  // The badge area covers the whole HUD, so that badges can reach every border of the screen.
  area.SetAnchors({0, 0}, {1, 1});
  area.set_sizeDelta({0, 0});
  hud->guidePost.root = &area;
  engine::SceneObject& badge = Node("Badge", badges);
  BuildBadge(badge);
  // This badge is only the model that the others are copied from. It stays hidden among its copies
  // and is the one child left under the area when the HUD has closed.
  badge.SetActive(false);
  hud->guidePost.templ = badge.GetComponent<game::GuidePostElement>();
}

class HudWorld : public match_test::MatchWorld {
 protected:
  static constexpr int kRows = 3;

  void SetUp() override {
    MatchWorld::SetUp();
    // The list is static, so openings from an earlier test would otherwise be counted in this one.
    SpyPanel::openings.clear();
    for (game::PanelName p : {game::PanelName::KillPanel, game::PanelName::EndPanel, game::PanelName::Alert,
                              game::PanelName::CollectTipPanel}) {
      engine::Resources::RegisterTemplate("Prefab/" + std::string(game::PanelNameText(p)),
                                          [p](engine::SceneObject& root) {
                                            root.AddComponent<SpyPanel>()->panel_name = p;
                                            root.SetActive(false);
                                          });
    }
    engine::Resources::RegisterTemplate("Prefab/GamePanel", [](engine::SceneObject& root) { BuildHud(root, kRows); });
    // As the game scene has it: a canvas at the reference size, the interface camera first among
    // its children, the panel container beside it.
    engine::SceneObject* ui = engine::SceneObject::Create("UIRoot");
    ui->AddComponent<engine::Canvas>();
    auto* scaler = ui->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    auto* uiCamera = engine::SceneObject::Create("UICamera", &ui->transform())->AddComponent<engine::Camera>();
    // With an empty mask the camera draws nothing; it is here for its place in the hierarchy,
    // which is why it is created before the panel container.
    uiCamera->cullingMask = 0;
    engine::SceneObject& panels = Node("Panels", *ui);
    engine::RectOf(panels).SetAnchors({0, 0}, {1, 1});
    engine::RectOf(panels).set_sizeDelta({0, 0});
    manager = panels.AddComponent<game::UIPanelManager>();
  }

  game::GamePanel* OpenHud() {
    manager->OpenPanel(game::PanelName::GamePanel, {});
    // The cast is not checked at run time; it holds because BuildHud, registered under this
    // panel's name, adds a GamePanel.
    return static_cast<game::GamePanel*>(manager->GetPanel(game::PanelName::GamePanel));
  }

  game::UIPanelManager* manager = nullptr;
};

}  // namespace hud_test
