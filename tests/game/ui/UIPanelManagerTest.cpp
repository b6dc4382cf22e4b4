/*
 * Drives a panel manager through opening, closing, switching, going back and destroying, then
 * compares two views of the outcome: the manager's own lists and a shared record of the hooks it
 * called. The fixture registers templates built in code under the resource paths the manager loads
 * from, then puts a new manager on its own scene object. The tests issue short sequences of calls
 * and check the order of the open panels, where the last entry is the one in front. The hook
 * record is static and outlives a test, so it has to be cleared before the next one starts.
 */
#include "game/ui/UIPanelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using game::ArgList;
using game::BasePanel;
using game::PanelName;
using game::UIPanelManager;

namespace {

// Records the hooks the manager calls, with the first argument of each opening.
class SpyPanel : public BasePanel {
  THRONG_COMPONENT(SpyPanel)
 public:
  // One list for all panels keeps their calls in a single sequence, so a test can check which of
  // two panels was opened or closed first.
  static inline std::vector<std::string> calls;
  void OnOpenPanel(const ArgList& args) override {
    std::string call = "open ";
    call += game::PanelNameText(panel_name);
    // ArgAt gives null when there is no int at that position, so opening with {7} records "open
    // HomePanel 7" and opening with {} records "open HomePanel".
    if (const int* first = game::ArgAt<int>(args, 0)) call.append(" ").append(std::to_string(*first));
    calls.push_back(call);
  }
  void OnClosePanel(const ArgList& args) override {
    BasePanel::OnClosePanel(args);
    calls.push_back("close " + std::string(game::PanelNameText(panel_name)));
  }
};

// `name` chooses the resource path and `carried` the identifier the created panel reports. They
// are separate so that a template can be registered whose panel claims to be another one.
void RegisterSpyTemplate(PanelName name, PanelName carried) {
  engine::Resources::RegisterTemplate("Prefab/" + std::string(game::PanelNameText(name)),
                                      [carried](engine::SceneObject& root) {
                                        root.AddComponent<SpyPanel>()->panel_name = carried;
                                        // Placed every way a template could place it.
                                        engine::RectTransform& rect = engine::RectOf(root);
                                        // These values differ from the ones the first test expects
                                        // after opening, so a property the manager failed to reset
                                        // would show, such as a scale of 2 instead of 1.
                                        rect.set_anchoredPosition({40, 40});
                                        rect.set_sizeDelta({-20, 30});
                                        rect.set_localScale({2, 2});
                                        rect.set_localRotation(15);
                                        // An anchored position has two components, so the 3 here
                                        // is what proves that depth is reset too.
                                        root.transform().set_localPosition({1, 2, 3});
                                        // Starting inactive makes the manager responsible for
                                        // switching the new panel on.
                                        root.SetActive(false);
                                      });
}

class PanelManager : public ::testing::Test {
 protected:
  void SetUp() override {
    SpyPanel::calls.clear();
    // FreecoinTips is left out on purpose: the missing-template test needs a panel that has no
    // template.
    for (PanelName p : {PanelName::HomePanel, PanelName::GamePanel, PanelName::KillPanel, PanelName::EndPanel}) {
      RegisterSpyTemplate(p, p);
    }
    // A template carrying the wrong identifier.
    RegisterSpyTemplate(PanelName::CheckPanel, PanelName::Tips);
    manager = engine::SceneObject::Create("Panels")->AddComponent<UIPanelManager>();
  }
  // Reduces the open list to names in the same back-to-front order, so one comparison covers
  // membership, order and duplicates.
  std::vector<PanelName> Open() const {
    std::vector<PanelName> out;
    for (BasePanel* p : manager->openpanels()) out.push_back(p->panel_name);
    return out;
  }
  UIPanelManager* manager = nullptr;
  engine::LogCapture log;
};

TEST_F(PanelManager, FirstOpeningCreatesFromTheTemplateOnceAndFillsTheContainer) {
  // The message counted below is logged beneath Error level. The level is global, so it is put
  // back once the calls are done.
  engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  manager->OpenPanel(PanelName::HomePanel, {7});
  manager->ClosePanel(PanelName::HomePanel, {});
  manager->OpenPanel(PanelName::HomePanel, {8});
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  // The message says that the panel was not found. One occurrence over two openings means the
  // second opening reused the closed instance.
  EXPECT_EQ(log.Count("没有找到面板 = HomePanel"), 1u);
  ASSERT_EQ(manager->allpanels().size(), 1u);
  BasePanel* home = manager->GetPanel(PanelName::HomePanel);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->gameObject().activeSelf());
  EXPECT_EQ(home->transform().parent(), &manager->PanelParent());
  const engine::RectTransform& rect = engine::RectOf(home->gameObject());
  EXPECT_EQ(rect.anchoredPosition(), engine::Vector2::zero());
  EXPECT_EQ(rect.sizeDelta(), engine::Vector2::zero());
  EXPECT_EQ(rect.localScale(), engine::Vector2(1, 1));
  EXPECT_EQ(rect.localRotation(), 0);
  EXPECT_EQ(home->transform().localPosition(), engine::Vector3::zero());
  EXPECT_EQ(SpyPanel::calls, (std::vector<std::string>{"open HomePanel 7", "close HomePanel", "open HomePanel 8"}));
}

TEST_F(PanelManager, ReopeningMovesToTheFrontWithoutDuplicates) {
  manager->OpenPanel(PanelName::HomePanel, {});
  manager->OpenPanel(PanelName::GamePanel, {});
  manager->OpenPanel(PanelName::HomePanel, {2});
  EXPECT_EQ(Open(), (std::vector<PanelName>{PanelName::GamePanel, PanelName::HomePanel}));
  BasePanel* home = manager->GetPanel(PanelName::HomePanel);
  // The sibling order has to follow the open list, because the last sibling is the one drawn on
  // top.
  EXPECT_EQ(home->transform().GetSiblingIndex(), manager->PanelParent().childCount() - 1);
  EXPECT_EQ(SpyPanel::calls.back(), "open HomePanel 2");
}

TEST_F(PanelManager, ClosingAClosedPanelRunsItsHookAgainAndUnknownOnesOnlyLog) {
  manager->OpenPanel(PanelName::HomePanel, {});
  manager->ClosePanel(PanelName::HomePanel, {});
  manager->ClosePanel(PanelName::HomePanel, {});
  // Closing does not check whether the panel is still open, so a panel's OnClosePanel must cope
  // with running twice in a row.
  EXPECT_EQ(SpyPanel::calls, (std::vector<std::string>{"open HomePanel", "close HomePanel", "close HomePanel"}));
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(manager->GetPanel(PanelName::HomePanel), nullptr);  // created, but closed
  // EndPanel has a template but was never opened, so there is no instance to close. TryClosePanel
  // reports that through its result, ClosePanel through the log.
  EXPECT_FALSE(manager->TryClosePanel(PanelName::EndPanel, {}));
  engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  manager->ClosePanel(PanelName::EndPanel, {});
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains("没有找到面板 = EndPanel"));
}

TEST_F(PanelManager, BackNeedsTwoOpenPanelsAndChangeKeepsTheHiddenOneListed) {
  manager->OpenPanel(PanelName::HomePanel, {});
  manager->BackPanel({});
  EXPECT_EQ(Open(), (std::vector<PanelName>{PanelName::HomePanel}));
  EXPECT_EQ(SpyPanel::calls.size(), 1u);

  // Changing runs the close hook of HomePanel and hides it but leaves it in the open list, which
  // gives BackPanel something to return to.
  manager->ChangePanel(PanelName::GamePanel, {});
  EXPECT_TRUE(manager->PanelIsOpen(PanelName::HomePanel));
  EXPECT_FALSE(manager->GetPanel(PanelName::HomePanel)->gameObject().activeSelf());

  manager->BackPanel({});
  EXPECT_EQ(Open(), (std::vector<PanelName>{PanelName::HomePanel}));
  EXPECT_TRUE(manager->GetPanel(PanelName::HomePanel)->gameObject().activeSelf());
  // Going back reopens the earlier panel before it closes the front one, so the last two entries
  // are "open HomePanel" and then "close GamePanel".
  EXPECT_EQ(SpyPanel::calls, (std::vector<std::string>{"open HomePanel", "close HomePanel", "open GamePanel",
                                                       "open HomePanel", "close GamePanel"}));
}

TEST_F(PanelManager, AMismatchedTemplateStaysRegisteredUnderItsOwnNameAndDestroyForgets) {
  manager->OpenPanel(PanelName::CheckPanel, {});
  EXPECT_TRUE(Open().empty());
  ASSERT_EQ(manager->allpanels().size(), 1u);
  EXPECT_EQ(manager->allpanels()[0]->panel_name, PanelName::Tips);

  manager->OpenPanel(PanelName::HomePanel, {});
  BasePanel* first = manager->GetPanel(PanelName::HomePanel);
  // `first` must not be used once the panel is destroyed; the handle can still be asked whether
  // its object exists.
  engine::Handle<BasePanel> firstHandle(first);
  manager->DestroyPanel(first);
  // A frame passes before the handle is checked, so a destruction that waits for the end of the
  // frame has happened by then.
  engine::Runtime::Step(1.0f / 30);
  EXPECT_FALSE(firstHandle);
  EXPECT_FALSE(manager->PanelIsOpen(PanelName::HomePanel));
  manager->OpenPanel(PanelName::HomePanel, {});
  EXPECT_NE(manager->GetPanel(PanelName::HomePanel), nullptr);
  // The two are the panel carrying Tips and the new HomePanel. A destroyed panel that was still
  // listed would make three.
  EXPECT_EQ(manager->allpanels().size(), 2u);
}

TEST_F(PanelManager, AMissingTemplateIsAnErrorNotACrash) {
  manager->OpenPanel(PanelName::FreecoinTips, {});
  EXPECT_TRUE(log.Contains("no panel template at Prefab/FreecoinTips"));
  EXPECT_TRUE(Open().empty());
}

}  // namespace

namespace {

TEST_F(PanelManager, TheBackKeyClosesTheFrontPopupAndLeavesTheGameWhenNoneIsOpen) {
  engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  manager->OpenPanel(PanelName::KillPanel, {});
  manager->GetPanel(PanelName::KillPanel)->closesOnBack = true;
  manager->OpenPanel(PanelName::EndPanel, {});
  manager->GetPanel(PanelName::EndPanel)->closesOnBack = true;
  manager->OpenPanel(PanelName::HomePanel, {});  // in front, but not a pop-up
  // The key is held for one frame and released for another, so that the next call counts as a new
  // press and not as a key still held down.
  auto pressBack = [] {
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    engine::Runtime::Step(1.0f / 30);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    engine::Runtime::Step(1.0f / 30);
  };
  pressBack();
  // The list was KillPanel, EndPanel, HomePanel. The search from the front passes over HomePanel
  // and closes EndPanel, the nearest pop-up.
  EXPECT_EQ(Open(), (std::vector<PanelName>{PanelName::KillPanel, PanelName::HomePanel}));
  pressBack();
  EXPECT_EQ(Open(), (std::vector<PanelName>{PanelName::HomePanel}));
  EXPECT_FALSE(engine::Application::quitRequested());
  pressBack();
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
