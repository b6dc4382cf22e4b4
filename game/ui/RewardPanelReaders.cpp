/*
 * Builds the reward, loading and level-up panels from UI templates. Each reader adds its component
 * to the scene object, lets ReadBasePanel fill the shared part under the panel's PanelName, then
 * takes plain values with Read and links to other objects or components with Reference. The
 * readers are local to this file and are reached through the names RegisterRewardPanelReaders
 * gives them, which also ties button operations to panel methods. A new panel therefore needs both
 * a reader and its registration.
 */
#include "game/ui/RewardPanelReaders.h"

#include <string>

#include "engine/ui/UiCall.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/CheckPanel.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CollectTipPanel.h"
#include "game/ui/FreecoinTips.h"
#include "game/ui/GivePanel.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/TablePanel.h"
#include "game/ui/UiComponentReaders.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::TemplateFields;

// The field names are the keys a template is written with, so renaming a member is harmless while
// changing its string breaks the templates that use it.
void ReadTablePanel(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<TablePanel>();
  ReadBasePanel(f, *panel, PanelName::TablePanel);
  f.Read("num", panel->num);
  // Tested after the read, so it judges the value the panel will really use: 1 and 360 pass, 0 and
  // 361 are reported against "num".
  if (panel->num < 1 || panel->num > 360) f.Fail("num", "a wheel has 1 to 360 sectors");
  f.Read("cyclesNum", panel->cyclesNum);
  f.Read("duration", panel->duration);
  f.Reference("wheelNode", panel->wheelNode);
  f.Reference("wheelBtn", panel->wheelBtn);
  f.Reference("button_ad", panel->button_ad);
  f.Reference("text_time", panel->text_time);
  f.Reference("obj_time", panel->obj_time);
  f.Reference("obj_close", panel->obj_close);
  f.Reference("obj_bg", panel->obj_bg);
  f.Reference("items", panel->items);
  f.Read("config", panel->config);
  f.Read("config2", panel->config2);
  f.Read("sprites", panel->sprites);
  f.Read("last", panel->last);
  f.Reference("obj_odds", panel->obj_odds);
  f.Reference("oddsRows", panel->oddsRows);
}

// Only references follow the base part; the panel takes no plain values of its own from the
// template.
void ReadGivePanel(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<GivePanel>();
  ReadBasePanel(f, *panel, PanelName::GivePanel);
  f.Reference("icon", panel->icon);
  f.Reference("text", panel->text);
  f.Reference("text_name", panel->text_name);
  f.Reference("goldEffect", panel->goldEffect);
  f.Reference("speedEffect", panel->speedEffect);
  f.Reference("magneticEffect", panel->magneticEffect);
}

void ReadCheckPanel(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<CheckPanel>();
  ReadBasePanel(f, *panel, PanelName::CheckPanel);
  f.Reference("getButton", panel->getButton);
  f.Reference("day_text", panel->day_text);
  f.Reference("slider_day", panel->slider_day);
  f.Read("signGold", panel->signGold);
  f.Read("cycleDays", panel->cycleDays);
  // References bind into the entries later: their storage is sized before any is read.
  panel->items.resize(f.ListSize("items"));
  // Each entry comes with its own field reader, so "day" or "gold" is looked up inside that entry
  // and not among the panel's fields. The index is the position in the list sized above: with
  // seven entries, i runs from 0 to 6 and stays inside items.
  f.Each("items", [panel](size_t i, TemplateFields& entry) {
    CheckPanel::Item& item = panel->items[i];
    entry.Reference("day", item.day);
    entry.Reference("gold", item.gold);
    entry.Reference("check", item.check);
    entry.Reference("today", item.today);
    entry.Reference("locked", item.locked);
  });
}

void ReadLoadingPanel(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<LoadingPanel>();
  ReadBasePanel(f, *panel, PanelName::LoadingPanel);
  f.Reference("slider", panel->slider);
  // The bar shows t / loadingTime, so with 5 it stands at half after 2.5 s; the value has to be
  // above zero.
  f.Read("loadingTime", panel->loadingTime);
  // Names the panel that Complete opens behind the loading screen. The member's present value,
  // HomePanel by its declaration, is handed in along with the key.
  panel->openPanel = ReadPanelName(f, "openPanel", panel->openPanel);
}

void ReadFreecoinTips(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<FreecoinTips>();
  ReadBasePanel(f, *panel, PanelName::FreecoinTips);
  f.Reference("okBtn", panel->okBtn);
  f.Reference("cancelBtn", panel->cancelBtn);
  f.Reference("text_gold", panel->text_gold);
  f.Reference("text_left", panel->text_left);
  f.Read("getGoldNum", panel->getGoldNum);
}

// LevelUpPanel tests both handles before writing to them, so a text that is not bound is skipped
// on opening and the other still shows.
void ReadLevelUpPanel(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<LevelUpPanel>();
  ReadBasePanel(f, *panel, PanelName::LevelUpPanel);
  f.Reference("text_level", panel->text_level);
  f.Reference("text_peoplenum", panel->text_peoplenum);
}

void ReadCollectTipPanel(SceneObject& o, TemplateFields& f) {
  auto* panel = o.AddComponent<CollectTipPanel>();
  ReadBasePanel(f, *panel, PanelName::CollectTipPanel);
  f.Reference("tip", panel->tip);
  f.Reference("icon", panel->icon);
  f.Read("time", panel->time);
}

// With no fields beyond the base part, the new component goes straight to ReadBasePanel.
void ReadCollectPanel(SceneObject& o, TemplateFields& f) {
  ReadBasePanel(f, *o.AddComponent<CollectPanel>(), PanelName::CollectPanel);
}

}  // namespace

// Has to run before a template that uses these names is built. The component names match the
// PanelName enumerators, and LoadingPanel has no operation here because it closes itself through
// Finish.
void RegisterRewardPanelReaders() {
  using engine::UiTemplates;
  UiTemplates::RegisterComponent("TablePanel", ReadTablePanel);
  UiTemplates::RegisterComponent("GivePanel", ReadGivePanel);
  UiTemplates::RegisterComponent("CheckPanel", ReadCheckPanel);
  UiTemplates::RegisterComponent("LoadingPanel", ReadLoadingPanel);
  UiTemplates::RegisterComponent("FreecoinTips", ReadFreecoinTips);
  UiTemplates::RegisterComponent("LevelUpPanel", ReadLevelUpPanel);
  UiTemplates::RegisterComponent("CollectTipPanel", ReadCollectTipPanel);
  UiTemplates::RegisterComponent("CollectPanel", ReadCollectPanel);
  // Operation names are written as type and method, and a template's button must spell them
  // exactly so. The compiler checks the method pointer but not the string, so renaming a method
  // means looking at both.
  RegisterPanelOperation("TablePanel.OnClickedRotate", &TablePanel::OnClickedRotate);
  RegisterPanelOperation("TablePanel.OnClickedAd", &TablePanel::OnClickedAd);
  RegisterPanelOperation("TablePanel.OnClickedInfo", &TablePanel::OnClickedInfo);
  RegisterPanelOperation("TablePanel.ClosePanel", &TablePanel::ClosePanel);
  RegisterPanelOperation("GivePanel.OnClickedGetAward", &GivePanel::OnClickedGetAward);
  RegisterPanelOperation("CheckPanel.OnCheck", &CheckPanel::OnCheck);
  RegisterPanelOperation("CheckPanel.OnClose", &CheckPanel::OnClose);
  RegisterPanelOperation("CheckPanel.PlayerConnected", &CheckPanel::PlayerConnected);
  RegisterPanelOperation("FreecoinTips.OnGetGold", &FreecoinTips::OnGetGold);
  RegisterPanelOperation("FreecoinTips.CloseBtn", &FreecoinTips::CloseBtn);
  // LevelUpPanel declares no ClosePanel of its own, so this pointer is to the inherited member and
  // its type names a base class; the string is what marks the operation as this panel's.
  RegisterPanelOperation("LevelUpPanel.ClosePanel", &LevelUpPanel::ClosePanel);
  RegisterPanelOperation("CollectTipPanel.ClosePanel", &CollectTipPanel::ClosePanel);
  RegisterPanelOperation("CollectPanel.ClosePanel", &CollectPanel::ClosePanel);
}

}  // namespace game
