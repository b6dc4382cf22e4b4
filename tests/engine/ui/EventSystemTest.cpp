/*
 * Feeds pointer and key input to the event system and checks who is told what, and in which order.
 * Most tests put an EventSpy on their targets through Target; the spies write into one log shared
 * by the fixture, so the order of events across several objects can be compared as a list of
 * strings. Others look at the raycast result, a button's click count and tint, or the chain of
 * back listeners. A finger goes through press, moves and release, and the drag threshold decides
 * whether that ends as a click or a drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

using engine::PointerEventData;
using engine::RectOf;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Records every pointer event it is sent, tagged with its object's name.
class EventSpy : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  THRONG_COMPONENT(EventSpy)
 public:
  // Borrowed from the fixture. Note writes through it unchecked, so it must be set before the
  // first event arrives; Target does so as soon as the spy is added.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

 private:
  // An entry reads like "button:down": the object's name, a colon, the event.
  void Note(const char* what) { log->push_back(gameObject().name() + ":" + what); }
};

class EventSystemTest : public testing_support::UiFixture {
 protected:
  // The image gives the raycast something to hit; the spy alone has no area on screen.
  SceneObject* Target(const char* name, SceneObject* parent, Vector2 size = {200, 200}, Vector2 at = {}) {
    SceneObject* o = Element(name, parent, size, at);
    ImageOn(o);
    o->AddComponent<EventSpy>()->log = &log;
    return o;
  }
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, ATapIsDownUpClickAndAMoveWithinTheThresholdStaysOne) {
  SceneObject* button = Target("button", root);
  Vector2 c = Centre(button);
  Press(c);
  // One pixel short of the threshold, so neither "begin" nor "drag" may appear in the log.
  MoveTo(c + Vector2{events->dragThreshold - 1, 0});
  Release(c + Vector2{events->dragThreshold - 1, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
}

TEST_F(EventSystemTest, PastTheThresholdAPressBecomesADragAndIsNoClick) {
  SceneObject* button = Target("button", root);
  Vector2 c = Centre(button);
  Press(c);
  // Exactly the threshold already counts as a drag. This move sends both "begin" and the first
  // "drag", the next one the second "drag"; on release "up" comes before "end" and there is no
  // click.
  MoveTo(c + Vector2{events->dragThreshold, 0});
  MoveTo(c + Vector2{events->dragThreshold + 5, 0});
  Release(c + Vector2{events->dragThreshold + 5, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:begin", "button:drag", "button:drag",
                                           "button:up", "button:end", "button:exit"}));
  // Still the point where the finger went down, after two moves and the release.
  EXPECT_EQ(events->pointer().pressPosition, c);
}

TEST_F(EventSystemTest, ReleasedOverSomethingElseIsNoClick) {
  SceneObject* a = Target("a", root, {100, 100}, {-200, 0});
  SceneObject* b = Target("b", root, {100, 100}, {200, 0});
  events->dragThreshold = 1000;  // no drag: only where it ends matters
  Press(Centre(a));
  MoveTo(Centre(b));
  Release(Centre(b));
  // Neither the object pressed nor the one released on may get a click, so the two counts must add
  // up to zero.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:click") + std::count(log.begin(), log.end(), "b:click"), 0);
  EXPECT_EQ(log.front(), "a:enter");
  EXPECT_NE(std::find(log.begin(), log.end(), "a:exit"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "b:enter"), log.end());
}

TEST_F(EventSystemTest, RaycastsTakeTheFrontMostTargetAcrossCanvasesAndSiblings) {
  // Four overlapping elements at the centre: a back sibling, a front sibling, a decoration in
  // front of both that takes no pointers, and an override-sorted canvas nested under the back one.
  SceneObject* back = Target("back", root);
  SceneObject* front = Target("front", root);
  SceneObject* decoration = Element("decoration", root, {300, 300});
  // As the last sibling it would otherwise cover the other two at the centre.
  ImageOn(decoration)->raycastTarget = false;
  Vector2 c = Centre(back);
  // The steps build on each other and must run in this order: the fourth moves the canvas that the
  // third made, and the fifth re-sorts the popup of the second.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expected;
  } steps[] = {
      {"later siblings are in front", [] {}, "front"},
      {"a nested canvas sorted above the root's order comes first",
       [&] {
         // The popup's parent lies behind the front sibling, so it can win only through its
         // canvas's own sorting order.
         SceneObject* popup = Target("popup", back, {50, 50});
         auto* nested = popup->AddComponent<engine::Canvas>();
         nested->overrideSorting = true;
         nested->sortingOrder = 5;
       },
       "popup"},
      {"a second root canvas in front of everything",
       [&] {
         SceneObject* toast = SceneObject::Create("ToastCanvas");
         toast->AddComponent<engine::Canvas>()->sortingOrder = 10;
         Target("toast", toast, {20, 20});
       },
       "toast"},
      {"a root canvas behind draws and raycasts behind",
       [&] { engine::SceneObject::Find("ToastCanvas")->GetComponent<engine::Canvas>()->sortingOrder = -1; }, "popup"},
      {"the nested canvas sorted below the root goes behind the front sibling",
       [&] { back->transform().Find("popup")->gameObject().GetComponent<engine::Canvas>()->sortingOrder = -5; },
       "front"},
  };
  for (const Step& s : steps) {
    s.change();
    // Brings the canvases up to date with the step's change before the ray is cast.
    engine::CanvasSystem::Update();
    engine::Graphic* hit = engine::CanvasSystem::Raycast(c);
    ASSERT_NE(hit, nullptr) << s.what;
    EXPECT_EQ(hit->gameObject().name(), s.expected) << s.what;
  }
  (void)front;
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstAncestorThatTakesThem) {
  SceneObject* button = Target("button", root);
  SceneObject* label = Element("label", button, {50, 50});
  ImageOn(label);  // a picture on the button: hit, but takes nothing itself
  // The label has no spy, so a "button:click" in the log can only have come up through its parent.
  Tap(Centre(label));
  EXPECT_NE(std::find(log.begin(), log.end(), "button:click"), log.end());
}

TEST_F(EventSystemTest, DisabledButtonsTakeThePressButDoNothing) {
  // Made first and larger than the button, so it lies behind it on all sides. It holds the one spy
  // in this test, so whatever is logged went through to it.
  SceneObject* behind = Target("behind", root, {600, 600});
  SceneObject* o = Element("button", root, {200, 200});
  auto* image = ImageOn(o);
  auto* button = o->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap(Centre(o));
  EXPECT_EQ(clicks, 1);
  button->set_interactable(false);
  // No frame runs in between: the tint must follow the setter at once.
  EXPECT_EQ(image->tint(), button->colors.disabled);
  log.clear();
  Tap(Centre(o));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty()) << "the disabled button still covers what lies behind it";
  button->set_interactable(true);
  Press(Centre(o));
  // Checked between press and release, while the button is still held.
  EXPECT_EQ(image->tint(), button->colors.pressed);
  EXPECT_LT(RectOf(*o).localScale().x, 1) << "the press punches the scale";
  Release(Centre(o));
  // Ten steps of 1/30 s give the punched scale a third of a second to return to exactly 1.
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(RectOf(*o).localScale(), Vector2(1, 1));
  EXPECT_EQ(clicks, 2);
  (void)behind;
}

TEST_F(EventSystemTest, OnlyTheFirstFingerIsThePointer) {
  SceneObject* a = Target("a", root, {100, 100}, {-200, 0});
  SceneObject* b = Target("b", root, {100, 100}, {200, 0});
  // Both fingers go down and up before a single step, so the whole exchange reaches the event
  // system in one frame.
  engine::Input::PointerDown(1, Centre(a));
  engine::Input::PointerDown(2, Centre(b));  // a second finger while the first is down
  engine::Input::PointerUp(2, Centre(b));
  engine::Input::PointerUp(1, Centre(a));
  engine::Runtime::Step(1.0f / 30);
  // rfind with position 0 matches only at the start of the string: "b:down" counts, "a:click" does
  // not.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("b:", 0) == 0; }), 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "a:click"), log.end());
}

TEST_F(EventSystemTest, TheBackKeyGoesToTheNewestListenerThatTakesItElseQuits) {
  std::vector<int> told;
  events->AddBackListener([&] {
    told.push_back(1);
    return true;
  });
  int second = events->AddBackListener([&] {
    told.push_back(2);
    return false;  // not for it: passes on
  });
  // Down for one frame and up for the next, so that a second call is a new key press and not the
  // same one still held.
  auto press = [] {
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    engine::Runtime::Step(1.0f / 30);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    engine::Runtime::Step(1.0f / 30);
  };
  // The quit flag belongs to the application and not to the fixture, so it is cleared here and
  // again at the end, to keep it from reaching other tests.
  engine::Application::ResetQuit();
  press();
  // The newest listener is asked first and declines, then the older one takes the key, so no quit
  // is requested.
  EXPECT_EQ(told, (std::vector<int>{2, 1}));
  EXPECT_FALSE(engine::Application::quitRequested());
  events->RemoveBackListener(second);
  // The first listener's handle was not kept; the 1 relies on handles being numbered from 1 in a
  // new event system.
  events->RemoveBackListener(1);
  press();
  EXPECT_TRUE(engine::Application::quitRequested()) << "nobody took it";
  engine::Application::ResetQuit();
}

}  // namespace
