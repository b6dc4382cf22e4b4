/*
 * Registers, by type name, the functions that attach an interface component to a scene object and
 * fill it from a template. RegisterUiComponentReaders adds a few of them itself and calls the
 * other Register functions for the rest. Fields common to panels go through ReadBasePanel, which
 * has two forms: one lets the template choose the panel's name, the other fixes the name and
 * reports a template that disagrees.
 */
#include "game/ui/UiComponentReaders.h"

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/ButtonTool.h"
#include "game/ui/EndFlowReaders.h"
#include "game/ui/Fly.h"
#include "game/ui/GamePanelReaders.h"
#include "game/ui/GoldEffect.h"
#include "game/ui/HomePanelReaders.h"
#include "game/ui/RewardPanelReaders.h"
#include "game/ui/RollText.h"
#include "game/ui/SettingsPanelReaders.h"
#include "game/ui/SkinShopReaders.h"
#include "game/ui/UIAlertItem.h"
#include "game/ui/UIAlertPanel.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::TemplateFields;

void ReadFly(Fly& fly, TemplateFields& f) {
  f.Read("randomWait", fly._randomWait);
  f.Read("randomAngle", fly._randomAngle);
  f.Read("randomSpeed", fly._randomSpeed);
  // A straight speed curve from [t0, factor0] to [t1, factor1].
  engine::Vector4 curve{0, 1, 1, 1};
  // The preset 0, 1, 1, 1 is a flat line: factor 1 at time 0 and still 1 at time 1.
  f.Read("curve", curve);
  fly._curve = engine::AnimationCurve::Linear(curve.x, curve.y, curve.z, curve.w);
  f.Read("boomTime", fly._boomTime);
  f.Read("deadDistance", fly._deadDistance);
  f.Read("rotationSpeed", fly._rotationSpeed);
}

}  // namespace

PanelName ReadPanelName(TemplateFields& f, std::string_view field, PanelName fallback) {
  std::string text;
  f.Read(field, text);
  // Empty text keeps the fallback without a report; only text that is there but matches no panel
  // reaches Fail below.
  if (text.empty()) return fallback;
  if (std::optional<PanelName> name = PanelNameFromText(text)) return *name;
  f.Fail(field, "'" + text + "' is not a panel");
  return fallback;
}

void ReadBasePanel(TemplateFields& f, BasePanel& panel) {
  // The panel's present name is the fallback, so a name set by the caller beforehand survives a
  // template that leaves the field empty.
  panel.panel_name = ReadPanelName(f, "panel_name", panel.panel_name);
  f.Read("closesOnBack", panel.closesOnBack);
}

void ReadBasePanel(TemplateFields& f, BasePanel& panel, PanelName only) {
  // The name comes from `only` whatever the template says. The text is read just to be compared,
  // and an empty one is accepted.
  panel.panel_name = only;
  std::string text;
  f.Read("panel_name", text);
  if (!text.empty() && text != PanelNameText(only)) {
    f.Fail("panel_name", "this panel is " + std::string(PanelNameText(only)));
  }
  f.Read("closesOnBack", panel.closesOnBack);
}

void RegisterUiComponentReaders() {
  using engine::UiTemplates;
  engine::UiCall::RegisterTemplateReader();
  RegisterSettingsPanelReaders();
  RegisterGamePanelReaders();
  UiTemplates::RegisterComponent("UIAlertPanel", [](SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<UIAlertPanel>();
    // Must come before ReadBasePanel, which falls back on the name it finds: a template without a
    // panel name gives Alert, while one that names another panel replaces it.
    panel->panel_name = PanelName::Alert;
    ReadBasePanel(f, *panel);
    f.Reference("obj_item", panel->obj_item);
  });
  UiTemplates::RegisterComponent("UIAlertItem", [](SceneObject& o, TemplateFields& f) {
    auto* item = o.AddComponent<UIAlertItem>();
    f.Reference("text_item", item->text_item);
    f.Reference("img_bg", item->img_bg);
    f.Read("color_from", item->color_from);
    f.Read("color_end", item->color_end);
    f.Read("closetime", item->closetime);
    f.Read("changecolor", item->changecolor);
  });
  UiTemplates::RegisterComponent("RollText", [](SceneObject& o, TemplateFields&) { o.AddComponent<RollText>(); });
  UiTemplates::RegisterComponent("ButtonTool", [](SceneObject& o, TemplateFields& f) {
    f.Read("soundname", o.AddComponent<ButtonTool>()->soundname);
  });
  UiTemplates::RegisterComponent("Fly", [](SceneObject& o, TemplateFields& f) { ReadFly(*o.AddComponent<Fly>(), f); });
  UiTemplates::RegisterComponent("GoldEffect", [](SceneObject& o, TemplateFields& f) {
    auto* effect = o.AddComponent<GoldEffect>();
    // `template` is a reserved word in C++, so the member cannot carry the field's own name.
    f.Reference("template", effect->templ);
    f.Reference("fly", effect->fly);
    f.Read("count", effect->count);
  });
  RegisterEndFlowReaders();
  RegisterHomePanelReaders();
  RegisterSkinShopReaders();
  RegisterRewardPanelReaders();
}

}  // namespace game
