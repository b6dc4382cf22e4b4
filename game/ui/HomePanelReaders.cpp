/*
 * Teaches the template system to build the home panel. It registers the button operations by name,
 * then a reader that adds a HomePanel to a scene object and fills its fields, the item bar's
 * included. The quoted strings are the keys templates use, so renaming one here means changing the
 * templates too. Registration has to come before a template with this panel is loaded.
 */
#include "game/ui/HomePanelReaders.h"

#include <utility>

#include "engine/ui/UiCall.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/HomePanel.h"
#include "game/ui/UiComponentReaders.h"

namespace game {

namespace {

using engine::TemplateFields;

// The item bar is a plain member of the panel, not a component, so its keys are read from the
// panel's own entry and must not clash with the panel's.
void ReadItemSystem(TemplateFields& f, ItemSystem& items) {
  f.Reference("speedBtn", items.speedBtn);
  f.Reference("magneticBtn", items.magneticBtn);
  f.Reference("addPeopleBtn", items.addPeopleBtn);
  f.Reference("text_speed", items.text_speed);
  f.Reference("text_magnetic", items.text_magnetic);
  f.Reference("text_add_people", items.text_add_people);
  f.Reference("goldSpeed", items.goldSpeed);
  f.Reference("goldMagnetic", items.goldMagnetic);
  f.Reference("goldAddPeople", items.goldAddPeople);
  f.Reference("speedUseState", items.speedUseState);
  f.Reference("magneticUseState", items.magneticUseState);
  f.Reference("addPeopleUseState", items.addPeopleUseState);
  f.Reference("buffSpeed", items.buffSpeed);
  f.Reference("buffmagnetic", items.buffmagnetic);
  f.Reference("adSpeed", items.adSpeed);
  f.Reference("adMagnetic", items.adMagnetic);
  f.Reference("adAddPeople", items.adAddPeople);
  f.Read("selectSprite", items.selectSprite);
  f.Read("noSelectSprite", items.noSelectSprite);
}

void RegisterOperations() {
  using Handler = void (HomePanel::*)();
  // One pointer type covers the whole table, so only methods without arguments or result can be
  // listed.
  const std::pair<const char*, Handler> operations[] = {
      {"HomePanel.OnClickedPlay", &HomePanel::OnClickedPlay},
      {"HomePanel.OnClickedLeft", &HomePanel::OnClickedLeft},
      {"HomePanel.OnClickedRight", &HomePanel::OnClickedRight},
      {"HomePanel.OnClickedSkinShop", &HomePanel::OnClickedSkinShop},
      {"HomePanel.OnClickCheck", &HomePanel::OnClickCheck},
      {"HomePanel.OnClickFreecionTips", &HomePanel::OnClickFreecionTips},
      {"HomePanel.OnClickAwardWheel", &HomePanel::OnClickAwardWheel},
      {"HomePanel.OnOpenCollectPanel", &HomePanel::OnOpenCollectPanel},
      {"HomePanel.OnInputNameChange", &HomePanel::OnInputNameChange},
      {"HomePanel.OnClickedSetting", &HomePanel::OnClickedSetting},
  };
  for (const auto& [name, handler] : operations) RegisterPanelOperation(name, handler);
}

}  // namespace

void RegisterHomePanelReaders() {
  RegisterOperations();
  engine::UiTemplates::RegisterComponent("HomePanel", [](engine::SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<HomePanel>();
    // Fixed in code, because the interface pilot picks its action by this value; the template's
    // own panel_name is only checked against it.
    panel->panel_name = PanelName::HomePanel;
    std::string name;
    f.Read("panel_name", name);
    // An empty name passes; a different one is reported as a failure of that field.
    if (!name.empty() && name != "HomePanel") f.Fail("panel_name", "the home panel is HomePanel");
    f.Read("closesOnBack", panel->closesOnBack);
    f.Reference("text_basenum", panel->text_basenum);
    f.Reference("text_level", panel->text_level);
    f.Reference("text_exp", panel->text_exp);
    f.Reference("slider_exp", panel->slider_exp);
    f.Reference("text_gold", panel->text_gold);
    f.Reference("input_name", panel->input_name);
    f.Reference("hideGroup", panel->hideGroup);
    f.Reference("gold_btn", panel->gold_btn);
    f.Reference("text_wheel", panel->text_wheel);
    f.Reference("obj_collect", panel->obj_collect);
    ReadItemSystem(f, panel->itemSytem);
  });
}

}  // namespace game
