/*
 * Connects the names used in interface templates with the components of the screens after a match.
 * Each reader adds its component to the object it is given and fills the fields from the template.
 * RegisterEndFlowReaders has to run before a template using these names is built.
 */
#include "game/ui/EndFlowReaders.h"

#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/EndPanel.h"
#include "game/ui/KillPanel.h"
#include "game/ui/SettlementItem.h"
#include "game/ui/UiComponentReaders.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::TemplateFields;

}  // namespace

void RegisterEndFlowReaders() {
  // Names and fields are matched as text, so the compiler does not notice when one of them stops
  // agreeing with the templates.
  RegisterPanelOperation("KillPanel.OnGameRestart", &KillPanel::OnGameRestart);
  RegisterPanelOperation("EndPanel.OnContinue", &EndPanel::OnContinue);
  engine::UiTemplates::RegisterComponent("KillPanel", [](SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<KillPanel>();
    ReadBasePanel(f, *panel, PanelName::KillPanel);
    f.Reference("text_rank", panel->text_rank);
    f.Reference("text_killer", panel->text_killer);
    f.Reference("text_reward", panel->text_reward);
    f.Reference("ad_btn", panel->ad_btn);
  });
  engine::UiTemplates::RegisterComponent("EndPanel", [](SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<EndPanel>();
    ReadBasePanel(f, *panel, PanelName::EndPanel);
    // The order in the template matters: EndPanel fills this list by rank, the first row for the
    // winner.
    f.ReferenceList("allranklist", panel->allranklist);
    f.Read("myBG", panel->myBG);
    f.Read("otherBG", panel->otherBG);
    f.Read("rankColor", panel->rankColor);
    f.Reference("button_ad", panel->button_ad);
    f.Reference("text_getgold", panel->text_getgold);
    f.Reference("text_getexp", panel->text_getexp);
    f.Reference("obj_twice", panel->obj_twice);
  });
  // A row is not a panel, so it reads no base panel fields; EndPanel reaches it through
  // allranklist.
  engine::UiTemplates::RegisterComponent("SettlementItem", [](SceneObject& o, TemplateFields& f) {
    auto* row = o.AddComponent<SettlementItem>();
    f.Reference("text_rank", row->text_rank);
    f.Reference("text_name", row->text_name);
    f.Reference("text_peoplenum", row->text_peoplenum);
    f.Reference("text_level", row->text_level);
    f.Reference("text_gold", row->text_gold);
    f.Reference("img_die", row->img_die);
    f.Reference("bg", row->bg);
    f.Reference("img_people", row->img_people);
  });
}

}  // namespace game
