/*
 * Builds each panel from its template on first opening and reuses it afterwards. Two lists of
 * handles carry the state: the panels created, and the open ones in order of latest opening.
 * Opening moves a panel to the end of the open list and makes it the last sibling before handing
 * it its arguments, so the list's end is the front, where the back key and BackPanel look. Update
 * keeps the back listener on the current event system and raises a toast when saving is first seen
 * to have stopped.
 */
#include "game/ui/UIPanelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Translation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

std::string NameOf(PanelName pname) { return std::string(PanelNameText(pname)); }

// Panels fill their container: whatever placement a template or an earlier opening left is undone.
void ResetPlacement(engine::SceneObject& panel) {
  engine::Transform& t = panel.transform();
  t.set_localPosition(engine::Vector3::zero());
  t.set_localScale(engine::Vector3::one());
  t.set_localRotation(engine::Quaternion::identity());
  engine::RectTransform& rect = engine::RectOf(panel);
  rect.set_localScale({1, 1});
  rect.set_localRotation(0);
  rect.set_sizeDelta({0, 0});
  rect.set_anchoredPosition({0, 0});
}

// Gives a snapshot without destroyed panels. The lists may change while a caller works on it, but
// its raw pointers last only as long as the panels do.
std::vector<BasePanel*> Live(const std::vector<engine::Handle<BasePanel>>& list) {
  std::vector<BasePanel*> out;
  for (const auto& handle : list) {
    if (BasePanel* panel = handle.get()) out.push_back(panel);
  }
  return out;
}

}  // namespace

engine::Transform& UIPanelManager::PanelParent() { return transform(); }

void UIPanelManager::OnEnable() { ListenForBack(); }

// Also the detaching step of ListenForBack. Clearing the source makes a repeated call harmless.
void UIPanelManager::OnDisable() {
  if (engine::EventSystem* events = backSource_.get()) events->RemoveBackListener(backListener_);
  backSource_.Reset();
  backListener_ = 0;
}

// The event system may be enabled after the manager, or replaced; the listener follows it.
void UIPanelManager::Update() {
  // A destroyed event system reads as null through the handle and so differs from its replacement;
  // with neither present, nothing is done.
  if (backSource_.get() != engine::EventSystem::current()) ListenForBack();
  // The log is not where a player looks: once the record stops being saved, the screen says so.
  if (!savingFailureShown_ && !engine::Prefs::Store().saving()) {
    // Nothing resets this flag, so one manager shows the toast once, however long saving keeps
    // failing.
    savingFailureShown_ = true;
    OpenPanel(PanelName::Alert, {engine::Tr(savingFailureText)});
  }
}

void UIPanelManager::ListenForBack() {
  // Detaching first keeps this manager at one back listener at most, even when the event system is
  // replaced.
  OnDisable();
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  engine::Handle<UIPanelManager> self(this);
  backSource_ = events;
  backListener_ = events->AddBackListener([self] {
    UIPanelManager* manager = self.get();
    return manager && manager->HandleBack();
  });
}

// onUnhandledBack is asked only when no pop-up took the key; left unset, it counts as not handled.
bool UIPanelManager::HandleBack() { return CloseFrontPopup() || (onUnhandledBack && onUnhandledBack()); }

bool UIPanelManager::CloseFrontPopup() {
  // The activity test matters because ChangePanel hides a panel yet leaves it in the open list;
  // without it the back key could go to a pop-up nobody sees.
  BasePanel* front =
      FrontOpen([](const BasePanel& panel) { return panel.closesOnBack && panel.gameObject().activeInHierarchy(); });
  if (!front) return false;
  // This is the panel's own virtual ClosePanel, which may refuse, as TablePanel's does during a
  // spin. The key still counts as taken.
  front->ClosePanel();
  return true;
}

std::vector<BasePanel*> UIPanelManager::allpanels() const { return Live(allpanels_); }
std::vector<BasePanel*> UIPanelManager::openpanels() const { return Live(openpanels_); }

void UIPanelManager::AddPanel(BasePanel* panel) {
  if (!panel) return;
  // Compares panels, not names: two panels with the same name are both listed, and FindCreated
  // returns the one created first.
  if (std::find(allpanels_.begin(), allpanels_.end(), engine::Handle<BasePanel>(panel)) != allpanels_.end()) {
    engine::Log::Debug("ui", "重复的panel = " + NameOf(panel->panel_name));
    return;
  }
  allpanels_.emplace_back(panel);
}

BasePanel* UIPanelManager::FindCreated(PanelName pname) const {
  for (const auto& handle : allpanels_) {
    BasePanel* panel = handle.get();
    if (panel && panel->panel_name == pname) return panel;
  }
  return nullptr;
}

// The copy is not registered here; OpenPanel does that once it has found the panel component.
engine::Transform* UIPanelManager::LoadTemplate(PanelName pname) {
  std::string problem;
  engine::SceneObject* original = engine::Resources::Load("Prefab/" + NameOf(pname), &problem);
  if (!original) {
    // The template set ships with the game; a missing or damaged one is a packaging fault, not a
    // reason to crash. The screens cannot go on without the panel, so the run ends with the reason.
    engine::Log::Error("ui", "no panel template at Prefab/" + NameOf(pname));
    engine::Application::Fail(problem);
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(*original, &PanelParent(), false);
  ResetPlacement(*copy);
  return &copy->transform();
}

// Only the first opening loads the template. Later ones get the same object back with its old
// fields, so a panel has to reset its state in OnOpenPanel.
void UIPanelManager::OpenPanel(PanelName pname, const ArgList& obj) {
  BasePanel* panel = FindCreated(pname);
  if (!panel) {
    engine::Log::Debug("ui", "没有找到面板 = " + NameOf(pname));
    engine::Transform* created = LoadTemplate(pname);
    if (!created) return;
    BasePanel* component = created->gameObject().GetComponent<BasePanel>();
    if (!component) {
      std::string problem = "the template Prefab/" + NameOf(pname) + " has no panel component";
      engine::Log::Error("ui", problem);
      engine::Application::Fail(problem);
      return;
    }
    AddPanel(component);
    panel = FindCreated(pname);
    // A template carrying another identifier stays registered under its own; nothing opens.
    if (!panel) return;
  }
  OpenPanel(panel, obj);
}

void UIPanelManager::OpenPanel(BasePanel* temppanel, const ArgList& obj) {
  if (!temppanel) return;
  // Removing before appending keeps a panel listed once, at its latest position: opening A, B and
  // then A again leaves B, A.
  Forget(openpanels_, temppanel);
  // Listed before Open runs, so the panel already counts as open inside OnOpenPanel, and closing
  // itself there removes it properly.
  openpanels_.emplace_back(temppanel);
  Open(temppanel, obj);
}

// Leaves openpanels_ untouched, which lets BackPanel show a listed panel again without changing
// the order.
void UIPanelManager::Open(BasePanel* panel, const ArgList& obj) {
  engine::Handle<BasePanel> alive(panel);
  ResetPlacement(panel->gameObject());
  panel->transform().SetAsLastSibling();
  panel->gameObject().SetActive(true);
  // Enabling runs the panel's own subscriptions, which may close or destroy it again.
  if (BasePanel* still = alive.get()) still->OnOpenPanel(obj);
}

void UIPanelManager::ClosePanel(PanelName pname, const ArgList& obj) {
  if (!TryClosePanel(pname, obj)) engine::Log::Debug("ui", "没有找到面板 = " + NameOf(pname));
}

// True means the panel has been created, not that it was open; OnClosePanel runs on an already
// closed panel too.
bool UIPanelManager::TryClosePanel(PanelName pname, const ArgList& obj) {
  BasePanel* panel = FindCreated(pname);
  if (!panel) return false;
  ClosePanel(panel, obj);
  return true;
}

void UIPanelManager::ClosePanel(BasePanel* temppanel, const ArgList& obj) {
  if (!temppanel) return;
  // Taken off the list before OnClosePanel, so the panel no longer counts as open while its
  // closing code runs.
  Forget(openpanels_, temppanel);
  temppanel->OnClosePanel(obj);
}

void UIPanelManager::BackPanel(const ArgList& obj) {
  std::vector<BasePanel*> open = openpanels();
  if (open.size() <= 1) return;
  // With A, B, C open, B is shown again with no arguments, then C closes with `obj`, leaving A, B.
  // B needs no move in the list, since it becomes the last entry once C is gone.
  Open(open[open.size() - 2], {});
  ClosePanel(open.back(), obj);
}

void UIPanelManager::ChangePanel(PanelName pname, const ArgList& obj) {
  std::vector<BasePanel*> open = openpanels();
  // Calls OnClosePanel directly instead of ClosePanel, so the panel stays listed: changing from B
  // to C leaves B, C, and BackPanel can return to B.
  if (!open.empty()) open.back()->OnClosePanel({});
  OpenPanel(pname, obj);
}

// Both lists drop the panel before its object is destroyed, so no lookup returns it from then on.
// OnClosePanel is not called here.
void UIPanelManager::DestroyPanel(BasePanel* panel) {
  if (!panel) return;
  Forget(allpanels_, panel);
  Forget(openpanels_, panel);
  engine::Destroy(&panel->gameObject());
}

bool UIPanelManager::PanelIsOpen(PanelName pname) const { return GetPanel(pname) != nullptr; }

// A panel hidden by ChangePanel is still found, as it remains in the open list.
BasePanel* UIPanelManager::GetPanel(PanelName pname) const {
  for (const auto& handle : openpanels_) {
    BasePanel* panel = handle.get();
    if (panel && panel->panel_name == pname) return panel;
  }
  return nullptr;
}

// Also sweeps out handles whose panel is gone, so dead entries do not pile up.
void UIPanelManager::Forget(std::vector<engine::Handle<BasePanel>>& list, const BasePanel* panel) {
  std::erase_if(list, [panel](const engine::Handle<BasePanel>& h) { return !h.get() || h.get() == panel; });
}

}  // namespace game
