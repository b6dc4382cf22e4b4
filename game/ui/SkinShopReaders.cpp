/*
 * Teaches the template system to build the shop, its tiles and the new-skin panel, and registers
 * the operations their buttons call. Each component reader adds the component and then reads
 * handles and values straight into its public fields. The names in quotes are the contract with
 * the templates: a field key or operation name changed here has to be changed there too.
 */
#include "game/ui/SkinShopReaders.h"

#include <string>

#include "engine/ui/UiCall.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/NewSkinPanel.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinShopPanel.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::TemplateFields;

// The camera values lie flat among the panel's own fields, with a camera prefix, and are gathered
// here into the struct that the shop applies in OnEnable.
void ReadCameraParamter(TemplateFields& f, CameraParamter& p) {
  f.Read("cameraZoom", p.zoom);
  f.Read("cameraYaw", p.yaw);
  f.Read("cameraPitch", p.pitch);
  f.Read("cameraAcceleration", p.acceleration);
  f.Read("cameraSpeed", p.speed);
  f.Read("cameraAngleSpeed", p.angleSpeed);
}

// These panels have one identifier each; a template naming another is an authoring error.
void ReadPanelFields(TemplateFields& f, BasePanel& panel, const char* identifier) {
  std::string name;
  f.Read("panel_name", name);
  // An empty or missing name passes, because the reader has already set the identifier. With
  // "HomePanel" in the shop's template, the failure reads "'HomePanel' is not SkinShopPanel".
  if (!name.empty() && name != identifier) f.Fail("panel_name", "'" + name + "' is not " + identifier);
  f.Read("closesOnBack", panel.closesOnBack);
}

// Panel is deduced from the member pointer, and the component is cast to it without a runtime
// check, so a button must target a component of that class.
template <class Panel>
void Call(const char* name, void (Panel::*operation)()) {
  engine::UiCall::Register(
      name, [operation](engine::Component& c, const engine::UiCallValue&) { (static_cast<Panel&>(c).*operation)(); });
}

}  // namespace

void RegisterSkinShopReaders() {
  using engine::UiTemplates;
  UiTemplates::RegisterComponent("SkinShopPanel", [](SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<SkinShopPanel>();
    // The identifier comes from code, so the template's panel_name serves only as a check.
    panel->panel_name = PanelName::SkinShopPanel;
    ReadPanelFields(f, *panel, "SkinShopPanel");
    // The tile that UpdateData clones for each row without one; if it is absent, no tiles are
    // created.
    f.Reference("obj_item", panel->obj_item);
    f.Reference("text_describe", panel->text_describe);
    f.Reference("text_progress", panel->text_progress);
    f.Reference("text_buy", panel->text_buy);
    f.Reference("slider_progress", panel->slider_progress);
    f.Reference("obj_use", panel->obj_use);
    f.Reference("obj_unuse", panel->obj_unuse);
    f.Reference("btn_buy", panel->btn_buy);
    f.Reference("btn_use", panel->btn_use);
    f.Reference("text_name", panel->text_name);
    f.Reference("obj_owned", panel->obj_owned);
    f.Reference("text_gold", panel->text_gold);
    ReadCameraParamter(f, panel->cameraParamter);
  });
  // Tiles are described separately from the panel. The object that obj_item points to needs this
  // component, because the shop looks for a SkinItem on every clone.
  UiTemplates::RegisterComponent("SkinItem", [](SceneObject& o, TemplateFields& f) {
    auto* item = o.AddComponent<SkinItem>();
    f.Reference("img_icon", item->img_icon);
    f.Reference("img_bg", item->img_bg);
    f.Reference("img_choose", item->img_choose);
    f.Reference("img_no", item->img_no);
    f.Reference("obj_use", item->obj_use);
    // Tint for the icon of a skin not owned; the field starts as black.
    f.Read("maskColor", item->maskColor);
    f.Reference("text_name", item->text_name);
    f.Reference("obj_price", item->obj_price);
    f.Reference("text_price", item->text_price);
    f.Reference("obj_lock", item->obj_lock);
    f.Reference("text_lock", item->text_lock);
  });
  UiTemplates::RegisterComponent("NewSkinPanel", [](SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<NewSkinPanel>();
    panel->panel_name = PanelName::NewSkinPanel;
    ReadPanelFields(f, *panel, "NewSkinPanel");
    // The same key names appear in the tile's reader, but here they fill the new-skin panel's own
    // handles.
    f.Reference("img_icon", panel->img_icon);
    f.Reference("text_name", panel->text_name);
  });
  Call("SkinShopPanel.OnClickedBuy", &SkinShopPanel::OnClickedBuy);
  Call("SkinShopPanel.OnClickedUse", &SkinShopPanel::OnClickedUse);
  // ClosePanel is inherited, so the pointer has the type of the base class that declares it. Panel
  // is deduced as that base, and the cast goes no further down than that.
  Call("SkinShopPanel.ClosePanel", &SkinShopPanel::ClosePanel);
  // Registered once for all tiles; the component passed to the call tells which tile was clicked.
  Call("SkinItem.OnClickedChoose", &SkinItem::OnClickedChoose);
  Call("NewSkinPanel.ClosePanel", &NewSkinPanel::ClosePanel);
}

}  // namespace game
