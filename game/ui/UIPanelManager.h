#pragma once
// The one place that creates, shows, hides and orders the game's panels; panels are built from their
// templates ("Prefab/<name>") on first use and kept hidden between openings.

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/text/Translation.h"
#include "game/app/ArgList.h"
#include "game/app/MonoSingleton.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelName.h"

namespace engine {
class EventSystem;
class Transform;
}  // namespace engine

namespace game {

class UIPanelManager : public MonoSingleton<UIPanelManager> {
  THRONG_COMPONENT(UIPanelManager)
 public:
  // Shown once, as a toast, when the player's progress stops being saved.
  static constexpr const char* savingFailureText = engine::TrNoop("Progress is not being saved");

  void OpenPanel(PanelName pname, const ArgList& obj);
  void OpenPanel(BasePanel* temppanel, const ArgList& obj);
  void ClosePanel(PanelName pname, const ArgList& obj);
  bool TryClosePanel(PanelName pname, const ArgList& obj);
  void ClosePanel(BasePanel* temppanel, const ArgList& obj);
  // Shows the panel opened before the front-most one again and closes the front-most one.
  void BackPanel(const ArgList& obj);
  // Hides the front-most panel (it stays listed as open) and opens another.
  void ChangePanel(PanelName pname, const ArgList& obj);
  void DestroyPanel(BasePanel* panel);
  bool PanelIsOpen(PanelName pname) const;
  // From the open panels only: a created but closed panel is not returned.
  BasePanel* GetPanel(PanelName pname) const;

  // Closes the front-most open pop-up; false when none is open.
  bool CloseFrontPopup();
  // Offered the back key when no pop-up took it; true when it did something with it (the match
  // opens its pause pop-up). Unset, the key falls through (on the home screen the game quits).
  std::function<bool()> onUnhandledBack;
  // What the back key does here: closes the front pop-up, else asks onUnhandledBack.
  bool HandleBack();

  // The container panels are created under (this component's own transform).
  engine::Transform& PanelParent();

  // Every panel created so far, in creation order; the open ones in the order of their latest
  // opening (the last is the front-most). Destroyed panels drop out of both.
  std::vector<BasePanel*> allpanels() const;
  std::vector<BasePanel*> openpanels() const;
  // The front-most open panel that `accept` takes, or nullptr; builds no list (asked every frame).
  template <class Accept>
  BasePanel* FrontOpen(Accept accept) const {
    for (auto it = openpanels_.rbegin(); it != openpanels_.rend(); ++it) {
      BasePanel* panel = it->get();
      if (panel && accept(*panel)) return panel;
    }
    return nullptr;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ListenForBack();
  void AddPanel(BasePanel* panel);
  BasePanel* FindCreated(PanelName pname) const;
  engine::Transform* LoadTemplate(PanelName pname);
  void Open(BasePanel* panel, const ArgList& obj);
  void Forget(std::vector<engine::Handle<BasePanel>>& list, const BasePanel* panel);

  // Held by liveness-testing handles: a panel destroyed behind the manager's back reads as gone.
  std::vector<engine::Handle<BasePanel>> allpanels_;
  std::vector<engine::Handle<BasePanel>> openpanels_;
  engine::Handle<engine::EventSystem> backSource_;
  int backListener_ = 0;
  bool savingFailureShown_ = false;
};

}  // namespace game
