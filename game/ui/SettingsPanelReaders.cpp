/*
 * Connects the settings, confirmation, credits and pause pop-ups to the template system in two
 * ways. Operation names are tied to panel methods, so a button or toggle in a template can call
 * them by string, and component names are tied to readers that add the panel to a scene object and
 * bind its widget references. RegisterSettingsPanelReaders does both, through helpers that share
 * the click, toggle and panel set-up. The strings have to match the templates, so renaming a
 * method does not require renaming its string, but changing a string does require changing the
 * templates.
 */
#include "game/ui/SettingsPanelReaders.h"

#include <string>
#include <utility>

#include "engine/ui/UiCall.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/ConfirmPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"

namespace game {

namespace {

using engine::TemplateFields;
using engine::UiCallValue;

// Panel is named at each call because it cannot be deduced from nested braces.
template <class Panel>
void RegisterClicks(std::initializer_list<std::pair<const char*, void (Panel::*)()>> operations) {
  for (const auto& [name, handler] : operations) {
    // The handler is captured by value, since the list it comes from ends with the registration
    // call. The cast is unchecked: an operation has to be wired to a component of type Panel.
    engine::UiCall::Register(
        name, [handler](engine::Component& c, const UiCallValue&) { (static_cast<Panel&>(c).*handler)(); });
  }
}

void RegisterToggles(std::initializer_list<std::pair<const char*, void (SettingsPanel::*)(bool)>> operations) {
  for (const auto& [name, handler] : operations) {
    engine::UiCall::Register(name, [handler](engine::Component& c, const UiCallValue& value) {
      // A toggle operation needs a bool; a call carrying another kind of value is ignored.
      const bool* on = std::get_if<bool>(&value);
      if (on) (static_cast<SettingsPanel&>(c).*handler)(*on);
    });
  }
}

// Each pop-up has one identifier; a template naming another one is refused rather than registered
// under the wrong name.
template <class Panel>
Panel* AddPanel(engine::SceneObject& o, TemplateFields& f, PanelName name) {
  auto* panel = o.AddComponent<Panel>();
  panel->panel_name = name;
  // Set before the template is read, so closesOnBack in a template can still turn it off.
  panel->closesOnBack = true;
  std::string text;
  f.Read("panel_name", text);
  // The name is optional: an empty one passes, and the panel keeps the identifier given by the
  // caller.
  if (!text.empty() && text != PanelNameText(name))
    f.Fail("panel_name", "this pop-up is " + std::string(PanelNameText(name)));
  f.Read("closesOnBack", panel->closesOnBack);
  return panel;
}

}  // namespace

void RegisterSettingsPanelReaders() {
  RegisterToggles({{"SettingsPanel.OnMusicChanged", &SettingsPanel::OnMusicChanged},
                   {"SettingsPanel.OnSoundChanged", &SettingsPanel::OnSoundChanged},
                   {"SettingsPanel.OnVibrationChanged", &SettingsPanel::OnVibrationChanged},
                   {"SettingsPanel.OnColorBlindChanged", &SettingsPanel::OnColorBlindChanged},
                   {"SettingsPanel.OnFullScreenChanged", &SettingsPanel::OnFullScreenChanged}});
  RegisterClicks<SettingsPanel>({{"SettingsPanel.OnClickedLanguage", &SettingsPanel::OnClickedLanguage},
                                 {"SettingsPanel.OnClickedCredits", &SettingsPanel::OnClickedCredits},
                                 {"SettingsPanel.OnClickedReset", &SettingsPanel::OnClickedReset},
                                 {"SettingsPanel.OnClickedFrameRate", &SettingsPanel::OnClickedFrameRate},
                                 {"SettingsPanel.OnClickedClose", &SettingsPanel::OnClickedClose}});
  RegisterClicks<ConfirmPanel>({{"ConfirmPanel.OnClickedConfirm", &ConfirmPanel::OnClickedConfirm},
                                {"ConfirmPanel.OnClickedCancel", &ConfirmPanel::OnClickedCancel}});
  RegisterClicks<CreditsPanel>({{"CreditsPanel.OnClickedClose", &CreditsPanel::OnClickedClose}});
  RegisterClicks<PausePanel>({{"PausePanel.OnClickedResume", &PausePanel::OnClickedResume},
                              {"PausePanel.OnClickedHome", &PausePanel::OnClickedHome}});

  using engine::UiTemplates;
  UiTemplates::RegisterComponent("SettingsPanel", [](engine::SceneObject& o, TemplateFields& f) {
    // AddPanel comes first because the references below are bound into the fields of the panel it
    // returns.
    auto* panel = AddPanel<SettingsPanel>(o, f, PanelName::SettingsPanel);
    f.Reference("toggle_music", panel->toggle_music);
    f.Reference("toggle_sound", panel->toggle_sound);
    f.Reference("toggle_vibration", panel->toggle_vibration);
    f.Reference("toggle_colorblind", panel->toggle_colorblind);
    f.Reference("toggle_fullscreen", panel->toggle_fullscreen);
    f.Reference("text_frame_rate", panel->text_frame_rate);
    f.Reference("text_language", panel->text_language);
  });
  UiTemplates::RegisterComponent("ConfirmPanel", [](engine::SceneObject& o, TemplateFields& f) {
    f.Reference("text_message", AddPanel<ConfirmPanel>(o, f, PanelName::ConfirmPanel)->text_message);
  });
  UiTemplates::RegisterComponent("CreditsPanel", [](engine::SceneObject& o, TemplateFields& f) {
    f.Reference("scroll", AddPanel<CreditsPanel>(o, f, PanelName::CreditsPanel)->scroll);
  });
  UiTemplates::RegisterComponent("PausePanel", [](engine::SceneObject& o, TemplateFields& f) {
    // This panel has no widgets to bind, so the common fields are all it reads.
    AddPanel<PausePanel>(o, f, PanelName::PausePanel);
  });
}

}  // namespace game
