/*
 * Checks moving the focus by keyboard, pad and stick, and what follows from it: pressing controls,
 * stepping sliders, scrolling views and framing the focused control. Keys, sticks and wheel turns
 * are fed to Input, and a runtime step lets the event system act on them; Focused then names the
 * selected object. The first key shows the focus without acting, so many tests spend one tap on
 * that before the tap that counts. ScrollNavigationTest adds a scrolling list whose sizes make the
 * expected offsets exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollFocus.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::Input;
using engine::KeyCode;
using engine::RectOf;
using engine::SceneObject;
using engine::Vector2;

namespace {

// The tests count time in these steps: 15 frames are half a second.
constexpr float kFrame = 1.0f / 30;

// Built by appending: GCC 12 warns wrongly about a literal plus a temporary string.
std::string Named(const char* prefix, int i) {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

class NavigationTest : public testing_support::UiFixture {
 protected:
  // A button with a picture, counting its clicks.
  engine::Button* ButtonAt(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size = {160, 120}) {
    SceneObject* o = Element(name, parent, size, position);
    ImageOn(o);
    auto* button = o->AddComponent<engine::Button>();
    // The name is captured by value, as the listener outlives this call.
    button->onClick.AddListener([this, name] { ++clicks[name]; });
    return button;
  }
  // Pressed and released before the next frame: shorter than a frame, as a quick tap is.
  static void Tap(KeyCode key) {
    // The key is already up again when the frame runs, so it has to be noticed by its press and
    // not by being held at that moment.
    Input::SetKey(key, true);
    Input::SetKey(key, false);
    engine::Runtime::Step(kFrame);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(kFrame);
  }
  std::string Focused() const {
    SceneObject* o = events->selected();
    // An empty name stands for no focus, so the tests can compare strings without handling a null
    // pointer.
    return o ? o->name() : "";
  }
  // A 3 x 3 grid of buttons named by row and column ("r0c0" top left), 300 reference pixels apart.
  void Grid() {
    // Row 0 is the top: r0c0 lies at (-300, 300), r1c1 at (0, 0) and r2c1 at (0, -300).
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) ButtonAt(Named("r", r) + Named("c", c), root, {(c - 1) * 300.0f, (1 - r) * 300.0f});
  }

  // An entry appears with a button's first click, so an empty map means that no button has been
  // pressed.
  std::map<std::string, int> clicks;
};

TEST_F(NavigationTest, TheFirstKeyShowsTheFocusWhereTheScreenStartsThenArrowsStepToTheNearestControl) {
  Grid();
  Tap(KeyCode::Down);
  EXPECT_EQ(Focused(), "r0c0") << "the first in reading order, and the first key only shows it";
  EXPECT_TRUE(events->focusVisible());
  struct Step {
    // Arrows, letters and pad directions are mixed on purpose: each kind has to step the same way.
    KeyCode key;
    const char* lands;
  } steps[] = {
      {KeyCode::Right, "r0c1"},   {KeyCode::D, "r0c2"}, {KeyCode::Right, "r0c2"},  // the edge holds
      {KeyCode::PadDown, "r1c2"}, {KeyCode::S, "r2c2"}, {KeyCode::Left, "r2c1"},  {KeyCode::A, "r2c0"},
      {KeyCode::PadUp, "r1c0"},   {KeyCode::W, "r0c0"}, {KeyCode::Up, "r0c0"},    {KeyCode::PadRight, "r0c1"},
  };
  // One continuous walk: every step starts where the one before landed. Those at the right and top
  // edges land on the control they started from.
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Focused(), s.lands) << "key " << static_cast<int>(s.key);
  }
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(NavigationTest, AMarkedControlStartsTheFocusAndSkippedOnesAreNeverFocused) {
  Grid();
  auto button = [this](const char* name) {
    return root->transform().Find(name)->gameObject().GetComponent<engine::Button>();
  };
  // Set before the first key, since that key picks where the focus starts.
  button("r2c1")->startsFocused = true;
  // Two ways of being passed over: r2c0 is taken out of navigation, and r2c2 is still there but
  // not interactable.
  button("r2c0")->navigable = false;
  button("r2c2")->set_interactable(false);
  Tap(KeyCode::Enter);
  EXPECT_EQ(Focused(), "r2c1");
  EXPECT_TRUE(clicks.empty()) << "the key that shows the focus presses nothing";
  Tap(KeyCode::Left);
  // From r2c1 at (0, -300), r2c0 is skipped and r1c0 at (-300, 0) is the nearest one left on that
  // side.
  EXPECT_EQ(Focused(), "r1c0") << "past the skipped control to the nearest one that way";
  Tap(KeyCode::Right);
  Tap(KeyCode::Right);
  ASSERT_EQ(Focused(), "r1c2");
  Tap(KeyCode::Down);
  // Below r1c2 at (300, 0) stands the disabled r2c2, so the focus goes diagonally to r2c1 at (0,
  // -300).
  EXPECT_EQ(Focused(), "r2c1") << "the control straight below cannot be used: passed over";
}

TEST_F(NavigationTest, EnterSpaceAndTheAButtonPressTheFocusedControlAsATapWould) {
  engine::Button* play = ButtonAt("play", root, {0, 0});
  play->startsFocused = true;
  // Spent on showing the focus; without it the first of the three keys below would press nothing
  // and the count would be 2.
  Tap(KeyCode::Down);
  for (KeyCode key : {KeyCode::Enter, KeyCode::Space, KeyCode::PadA}) Tap(key);
  EXPECT_EQ(clicks["play"], 3);
  EXPECT_LT(RectOf(play->gameObject()).localScale().x, 1) << "the press shows as on a tap";
  // A third of a second for the pressed look to wear off; the scale must return to exactly 1.
  Frames(10);
  EXPECT_EQ(RectOf(play->gameObject()).localScale().x, 1);
}

TEST_F(NavigationTest, APopUpInFrontTakesTheFocusAndClosingItGivesItBack) {
  Grid();
  // The first tap shows the focus on r0c0 and the second moves it to r0c1.
  Tap(KeyCode::Right);
  Tap(KeyCode::Right);
  ASSERT_EQ(Focused(), "r0c1");
  // A pop-up: a full-screen shade that catches the pointer, with two buttons of its own.
  SceneObject* popup = Element("popup", root);
  // Anchored to all four corners with no size of its own to add, the shade covers the whole canvas
  // and so the grid beneath.
  RectOf(*popup).SetAnchors({0, 0}, {1, 1});
  RectOf(*popup).set_sizeDelta({0, 0});
  ImageOn(popup)->set_color({0, 0, 0, 0.5f});
  ButtonAt("cancel", popup, {-200, -600});
  ButtonAt("ok", popup, {200, -600})->startsFocused = true;
  // No key is pressed: the focus must move onto the pop-up in the next frame by itself.
  Frames(1);
  EXPECT_EQ(Focused(), "ok") << "what lies under the shade cannot be reached";
  // The grid's buttons lie above "ok", so this would reach one of them if the shade did not count.
  Tap(KeyCode::Up);
  EXPECT_EQ(Focused(), "ok") << "nor moved to";
  Tap(KeyCode::Left);
  EXPECT_EQ(Focused(), "cancel");
  popup->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "r0c1") << "back where it was before the pop-up";
}

TEST_F(NavigationTest, ThePointerHidesTheFocusAndTheNextKeyShowsItAgainWithoutMoving) {
  Grid();
  Tap(KeyCode::Right);
  Tap(KeyCode::Right);
  ASSERT_TRUE(events->focusVisible());
  // Qualified because the fixture's own Tap for keys hides the base's Tap for pointer positions.
  testing_support::UiFixture::Tap(Centre(&root->transform().Find("r2c2")->gameObject()));
  EXPECT_FALSE(events->focusVisible());
  EXPECT_EQ(clicks["r2c2"], 1);
  Tap(KeyCode::Right);
  EXPECT_TRUE(events->focusVisible());
  // Neither r2c2, where the pointer clicked, nor r0c2, one step to the right: this key has brought
  // the old focus back and done no more.
  EXPECT_EQ(Focused(), "r0c1");
}

TEST_F(NavigationTest, AHeldDirectionRepeatsAfterADelayAndStopsWhenReleased) {
  // One column from y = 750 down to -750, 300 apart.
  for (int i = 0; i < 6; ++i) ButtonAt(Named("b", i), root, {0, 750.0f - i * 300});
  Tap(KeyCode::Down);
  ASSERT_EQ(Focused(), "b0");
  // Pressed and not released, unlike Tap, so the hold can outlast the frame.
  Input::SetKey(KeyCode::Down, true);
  Frames(1);
  EXPECT_EQ(Focused(), "b1");
  // 0.4 s before the first repeat, then one every 0.12 s.
  Frames(11);
  // Twelve frames make the 0.4 s delay; 11 after the first step are about 0.37 s, just short of
  // it.
  EXPECT_EQ(Focused(), "b1");
  Frames(2);
  // Now 13 frames, about 0.43 s: past the first repeat and short of the second at 0.52 s.
  EXPECT_EQ(Focused(), "b2");
  Frames(5);
  // At 18 frames, 0.6 s, the repeat at 0.52 s has come and the one at 0.64 s has not.
  EXPECT_EQ(Focused(), "b3");
  Input::SetKey(KeyCode::Down, false);
  Frames(20);
  EXPECT_EQ(Focused(), "b3");
  // The left stick steps the same way, once per tilt and again while held.
  Input::SetStick({0, -0.9f});
  Frames(1);
  EXPECT_EQ(Focused(), "b4");
  Input::SetStick({0, -0.3f});  // inside the threshold: let go
  Frames(1);
  // The tilt has to be let go in between: this second tilt counts as a new step, with no wait for
  // a repeat.
  Input::SetStick({0, -0.9f});
  Frames(1);
  EXPECT_EQ(Focused(), "b5");
}

TEST_F(NavigationTest, ASliderTakesTheKeysAlongItsTrackAndPassesTheOthersOn) {
  SceneObject* o = Element("volume", root, {400, 60}, {0, 300});
  ImageOn(o);
  auto* volume = o->AddComponent<engine::Slider>();
  volume->set_value(0.5f);
  volume->startsFocused = true;
  ButtonAt("below", root, {0, -300});
  // Shows the focus and leaves the value alone, which is why the next Right is expected to give
  // 0.6 and not 0.7.
  Tap(KeyCode::Right);
  ASSERT_EQ(Focused(), "volume");
  Tap(KeyCode::Right);
  EXPECT_NEAR(volume->value(), 0.6f, 1e-4f);
  // Two steps of 0.1 back from 0.6, one by pad and one by key.
  Tap(KeyCode::PadLeft);
  Tap(KeyCode::Left);
  EXPECT_NEAR(volume->value(), 0.4f, 1e-4f);
  Tap(KeyCode::Enter);
  // The value is off centre here on purpose: at 0.5, a jump to the middle would go unseen.
  EXPECT_NEAR(volume->value(), 0.4f, 1e-4f) << "a key press does not jump the value to the middle";
  Tap(KeyCode::Down);
  EXPECT_EQ(Focused(), "below");
}

TEST_F(NavigationTest, ASliderStepsATenthOfItsRangeTheWayItsTrackRuns) {
  using Direction = engine::Slider::Direction;
  using engine::MoveDirection;
  struct Case {
    Direction direction;
    float min, max;
    bool whole;
    MoveDirection move;
    // What OnMove returns: true when the slider used the move, false when the move runs across the
    // track and the focus may have it.
    bool taken;
    float value;  // from the middle of the range
  } cases[] = {
      {Direction::LeftToRight, 0, 1, false, MoveDirection::Right, true, 0.6f},
      {Direction::RightToLeft, 0, 1, false, MoveDirection::Right, true, 0.4f},
      {Direction::BottomToTop, 0, 10, false, MoveDirection::Up, true, 6},
      {Direction::TopToBottom, 0, 10, false, MoveDirection::Up, true, 4},
      {Direction::BottomToTop, 0, 10, false, MoveDirection::Left, false, 5},  // across: passed on
      {Direction::LeftToRight, 0, 4, true, MoveDirection::Right, true, 3},    // whole numbers: at least 1
      {Direction::LeftToRight, 0, 100, true, MoveDirection::Left, true, 40},
  };
  for (const Case& c : cases) {
    SceneObject* o = Element("slider", root, {400, 400});
    auto* slider = o->AddComponent<engine::Slider>();
    slider->direction = c.direction;
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    // Starting from the middle leaves room for a step either way. On 0 to 10 a step is 1, so 5
    // becomes 6 or 4. On 0 to 4 a tenth is 0.4, which whole numbers raise to 1, so 2 becomes 3.
    slider->set_value((c.min + c.max) / 2);
    // Called directly, so no focus or key is involved.
    EXPECT_EQ(slider->OnMove(c.move), c.taken);
    EXPECT_NEAR(slider->value(), c.value, 1e-4f) << static_cast<int>(c.direction) << " " << c.max;
    o->SetActive(false);
  }
}

TEST_F(NavigationTest, EscapeAndBGoBackButWhileATextIsEditedEscapeOnlyEndsTheEdit) {
  int backs = 0;
  // Counts the times a back key gets through to the screen; the listener answers true each time.
  events->AddBackListener([&] {
    ++backs;
    return true;
  });
  SceneObject* o = Element("name", root, {400, 80});
  ImageOn(o);
  SceneObject* label = Element("text", o, {400, 80});
  auto* field = o->AddComponent<engine::InputField>();
  field->textComponent = label->AddComponent<engine::Text>();
  Tap(KeyCode::Escape);
  Tap(KeyCode::PadB);
  EXPECT_EQ(backs, 2);
  // Down shows the focus on the field, and a separate Enter is needed to start the edit.
  Tap(KeyCode::Down);
  Tap(KeyCode::Enter);
  ASSERT_TRUE(field->isFocused()) << "Enter starts the edit";
  // A real key press brings both a character and a key event, so both are given in the same frame.
  Input::PushText("w");
  Tap(KeyCode::W);  // typed, not a move
  EXPECT_EQ(field->text(), "w");
  EXPECT_EQ(Focused(), "name");
  Tap(KeyCode::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(backs, 2) << "the key went to the text field";
  // Escape was pressed twice in this test, and neither press may have asked the application to
  // quit.
  EXPECT_FALSE(engine::Application::quitRequested());
}

// A 400 x 400 view over a column of ten 160-high buttons, 180 apart, with a scroll bar beside it.
class ScrollNavigationTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    SceneObject* view = Element("view", root, {400, 400});
    ImageOn(view);
    view->AddComponent<engine::RectMask>();
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // Without inertia and with clamped movement the content stops where it is put, so offsets can
    // be compared exactly.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Ten buttons at 180 each fill the 1800, which leaves 1800 - 400 = 1400 to scroll.
    SceneObject* content = Element("content", view, {400, 1800});
    RectOf(*content).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(*content).set_pivot({0.5f, 1});
    scroll->content = &RectOf(*content);
    for (int i = 0; i < 10; ++i) {
      // Centres lie at 90, 270 and so on below the top, so a button 160 high leaves 10 free above
      // and below it in its share of 180.
      engine::Button* item = ButtonAt(Named("item", i), content, {0, -90.0f - i * 180}, {300, 160});
      RectOf(item->gameObject()).SetAnchors({0.5f, 1}, {0.5f, 1});  // placed from the content's top
    }
    // Its centre is 230 to the right of the view's, which ends at 200, so the 20-wide track stands
    // clear of the view.
    SceneObject* track = Element("track", root, {20, 400}, {230, 0});
    ImageOn(track);
    SceneObject* handle = Element("handle", track, {20, 40}, {3, 50});  // placed by the bar, whatever it was
    ImageOn(handle);
    bar = track->AddComponent<engine::ScrollBar>();
    bar->scrollRect = scroll;
    bar->handle = &RectOf(*handle);
    SceneObject* overlay = Element("focus", root);
    RectOf(*overlay).SetAnchors({0, 0}, {1, 1});
    RectOf(*overlay).set_sizeDelta({0, 0});
    frame = overlay->AddComponent<engine::FocusFrame>();
  }
  // Reference pixels scrolled: 0 with the list's top in view, 1400 at its end.
  float ContentY() const { return scroll->content->anchoredPosition().y; }
  // Whether the element lies wholly inside the view on screen.
  bool InView(const std::string& name) {
    engine::Rect r = ScreenRect(&scroll->content->transform().Find(name)->gameObject());
    engine::Rect v = ScreenRect(&scroll->gameObject());
    // Compares top and bottom edges alone, with a hundredth of a pixel for rounding.
    return r.yMin() >= v.yMin() - 0.01f && r.yMax() <= v.yMax() + 0.01f;
  }

  engine::ScrollRect* scroll = nullptr;
  engine::ScrollBar* bar = nullptr;
  engine::FocusFrame* frame = nullptr;
};

TEST_F(ScrollNavigationTest, TheWheelScrollsTheViewUnderThePointerNoFurtherThanItsEnds) {
  Vector2 over = Centre(&scroll->gameObject());
  Input::Scroll({5, 5}, {0, -1});  // beside the view: nothing scrolls
  Frames(1);
  EXPECT_EQ(ContentY(), 0);
  Input::Scroll(over, {0, -2});  // two notches towards the user: further down the list
  Frames(1);
  EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 1e-3f);
  // Far more notches than there is list, to show that the end holds and is not overshot.
  Input::Scroll(over, {0, 100});
  Frames(1);
  EXPECT_NEAR(ContentY(), 0, 1e-3f) << "stopped at the top";
  Input::Scroll(over, {0, -100});
  Frames(1);
  EXPECT_NEAR(ContentY(), 1400, 1e-3f) << "stopped at the bottom";
  EXPECT_NEAR(bar->end(), 1, 1e-3f);
}

TEST_F(ScrollNavigationTest, MovingTheFocusOntoAHiddenControlScrollsItIntoView) {
  Tap(KeyCode::Down);
  ASSERT_EQ(Focused(), "item0");
  for (int i = 1; i < 10; ++i) {
    Tap(KeyCode::Down);
    ASSERT_EQ(Focused(), Named("item", i));
    EXPECT_TRUE(InView(Focused())) << Focused();
  }
  // The last button ends at 1710 + 80 = 1790, which an offset of 1390 would already show. The full
  // 1400 means that revealing leaves some room beyond the control, as far as the content allows.
  EXPECT_NEAR(ContentY(), 1400, 1e-3f);
  EXPECT_FALSE(InView("item0"));
  Tap(KeyCode::Up);
  EXPECT_TRUE(InView("item8"));
  // Asked at once after the content moved, before anything laid the screen out again.
  scroll->content->set_anchoredPosition({0, 0});
  // Item 5 spans 910 to 1070, so from an offset of 0 the content must go at least 670 down. Reveal
  // has to work from the position just set, not from the last layout.
  scroll->Reveal(RectOf(scroll->content->transform().Find("item5")->gameObject()));
  EXPECT_TRUE(InView("item5"));
  EXPECT_GT(ContentY(), 0);
}

TEST_F(ScrollNavigationTest, TheRightStickScrollsTheViewRoundTheFocus) {
  Tap(KeyCode::Down);
  Input::SetRightStick({0, -1});  // tilted towards the user: further down
  Frames(15);
  const float down = ContentY();
  // Half a second gives 700, so full tilt scrolls 1400 reference pixels in a second.
  EXPECT_NEAR(down, 0.5f * 1400, 1.0f) << "full tilt, half a second";
  EXPECT_EQ(Focused(), "item0") << "scrolled out of sight, still focused";
  EXPECT_FALSE(frame->shown()) << "but not framed over the view's edge";
  Input::SetRightStick({0, 0.1f});  // drift
  Frames(15);
  // Compared exactly: a tilt this small must not move the content at all.
  EXPECT_EQ(ContentY(), down);
  Input::SetRightStick({0, 1});
  // Two seconds at full tilt would cover 2800, far more than the 700 to go back, so this also
  // tests the stop at the top.
  Frames(60);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(ScrollNavigationTest, TheScrollBarShowsTheShareInViewAndWhereAndHidesWhenAllFits) {
  // The bar takes its state from the view during a frame, so one has to run after each change
  // before the bar is read.
  Frames(1);
  ASSERT_TRUE(bar->scrolls());
  EXPECT_NEAR(bar->start(), 0, 1e-3f);
  // The ends are shares of the content: the first 400 of 1800 are in view, so the part shown runs
  // from 0 to about 0.22.
  EXPECT_NEAR(bar->end(), 400.0f / 1800, 1e-3f);
  scroll->ScrollBy({0, 700});
  Frames(1);
  // 700 / 1800 is about 0.39, the same as half of what remains once the visible 0.22 is taken off.
  EXPECT_NEAR(bar->start(), 0.5f * (1 - 400.0f / 1800), 1e-3f) << "halfway down";
  engine::Rect track = ScreenRect(&bar->gameObject());
  engine::Rect handle = ScreenRect(&bar->handle->gameObject());
  EXPECT_NEAR(handle.height, track.height * 400 / 1800, 0.05f);
  // The distance between the two tops is the share scrolled past, measured along the track.
  EXPECT_NEAR(track.yMax() - handle.yMax(), track.height * bar->start(), 0.05f);
  // The handle was created 3 to the side; the bar must have lined it up with the track.
  EXPECT_NEAR(handle.x, track.x, 0.05f);
  EXPECT_NEAR(handle.width, track.width, 0.05f);
  // Content of 300 in a view of 400 leaves nothing to scroll.
  RectOf(scroll->content->gameObject()).set_sizeDelta({400, 300});
  Frames(1);
  EXPECT_FALSE(bar->scrolls());
  EXPECT_FALSE(bar->handle->gameObject().activeSelf());
  // The bar component sits on the track's own object, so there the image is disabled, while the
  // handle's object is switched off whole.
  EXPECT_FALSE(bar->gameObject().GetComponent<engine::Image>()->enabled());
  RectOf(scroll->content->gameObject()).set_sizeDelta({400, 1800});
  Frames(1);
  ASSERT_TRUE(bar->handle->gameObject().activeSelf());
  bar->scrollRect = nullptr;  // a bar that watches nothing shows nothing
  Frames(1);
  EXPECT_FALSE(bar->handle->gameObject().activeSelf());
}

// A page of text in a view: no controls of its own, so the view itself takes the focus.
TEST_F(NavigationTest, AViewWithoutControlsTakesTheFocusScrollsByStepsAndAtItsEndLetsTheFocusOn) {
  SceneObject* view = Element("page", root, {400, 400}, {0, 200});
  ImageOn(view);
  view->AddComponent<engine::RectMask>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->inertia = false;
  SceneObject* text = Element("text", view, {400, 700});
  RectOf(*text).SetAnchors({0.5f, 1}, {0.5f, 1});
  RectOf(*text).set_pivot({0.5f, 1});
  ImageOn(text);
  scroll->content = &RectOf(*text);
  // Makes the view itself something the focus can land on, as there is no control inside it to
  // take the focus.
  auto* page = view->AddComponent<engine::ScrollFocus>();
  page->startsFocused = true;
  ButtonAt("back", root, {0, -300});
  ButtonAt("side", root, {400, 200});
  Tap(KeyCode::Down);
  ASSERT_EQ(Focused(), "page");
  Tap(KeyCode::Right);
  // The page scrolls vertically, so Right is no use to it and goes straight to the button beside
  // it.
  EXPECT_EQ(Focused(), "side") << "across the page's axis the focus moves on at once";
  Tap(KeyCode::Left);
  ASSERT_EQ(Focused(), "page");
  // Each press moves 160: the first reaches 160, and the second would reach 320 but is held at 700
  // - 400 = 300.
  const float expected[] = {160, 300};  // 300 is as far as 700 of text goes in a 400 view
  for (float y : expected) {
    Tap(KeyCode::Down);
    EXPECT_EQ(Focused(), "page");
    EXPECT_NEAR(scroll->content->anchoredPosition().y, y, 1e-3f);
  }
  Tap(KeyCode::Down);
  EXPECT_EQ(Focused(), "back") << "at the end the focus moves on";
  // The first Up brings the focus back from the button without scrolling; the second scrolls one
  // step, 300 - 160 = 140.
  Tap(KeyCode::Up);
  Tap(KeyCode::Up);
  EXPECT_EQ(Focused(), "page");
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 140, 1e-3f);
  Input::SetRightStick({0, -1});  // the right stick scrolls the focused view too
  // A third of a second at the stick's full speed is more than the 160 left, so the page ends at
  // its limit.
  Frames(10);
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 300, 1e-3f);
}

TEST_F(NavigationTest, TheFrameSurroundsTheFocusedControlOnlyWhileTheFocusIsShown) {
  SceneObject* overlay = Element("focus", root);
  RectOf(*overlay).SetAnchors({0, 0}, {1, 1});
  RectOf(*overlay).set_sizeDelta({0, 0});
  auto* frame = overlay->AddComponent<engine::FocusFrame>();
  engine::Button* play = ButtonAt("play", root, {100, -200});
  Frames(1);
  EXPECT_FALSE(frame->shown());
  Tap(KeyCode::Up);
  ASSERT_TRUE(frame->shown());
  // The framed rectangle is the control's own; the padding and the bars lie outside it.
  testing_support::ExpectRectNear(frame->framedScreenRect(), ScreenRect(&play->gameObject()));
  // Each ring's four bars close round the control at its own distance: the dark ring from the
  // padding out, the bright one inside it by the border.
  const engine::Rect control = ScreenRect(&play->gameObject());
  const auto bars = overlay->transform().children();
  // Two rings of four bars. The count is asserted because both rings are indexed below.
  ASSERT_EQ(bars.size(), 8u);
  const float k = kScale;
  const struct {
    size_t first;
    float inner, outer;  // reference pixels from the control's edge
  } rings[] = {{0, frame->padding, frame->padding + frame->thickness + 2 * frame->border},
               {4, frame->padding + frame->border, frame->padding + frame->border + frame->thickness}};
  for (const auto& ring : rings) {
    // The box starts inside out, so the first bar sets all four of its edges.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, area = 0;
    for (size_t i = ring.first; i < ring.first + 4; ++i) {
      engine::Rect b = ScreenRect(&bars[i]->gameObject());
      x0 = std::min(x0, b.xMin()), y0 = std::min(y0, b.yMin()), x1 = std::max(x1, b.xMax()),
      y1 = std::max(y1, b.yMax());
      area += b.width * b.height;
    }
    testing_support::ExpectRectNear({x0, y0, x1 - x0, y1 - y0},
                                    {control.x - ring.outer * k, control.y - ring.outer * k,
                                     control.width + 2 * ring.outer * k, control.height + 2 * ring.outer * k},
                                    0.05f);
    // The area inside the ring. For a 100 x 50 control with inner 4 and outer 10, the box is 120 x
    // 70 = 8400 and the hole 108 x 58 = 6264, so the bars must add up to 2136. A gap would make
    // the sum smaller and an overlap larger.
    const float hole = (control.width + 2 * ring.inner * k) * (control.height + 2 * ring.inner * k);
    EXPECT_NEAR(area, (x1 - x0) * (y1 - y0) - hole, 0.5f) << "four bars, no gaps, no overlaps";
  }
  // A pointer tap away from the button hides the focus, and the frame has to go with it.
  testing_support::UiFixture::Tap({5, 5});
  Frames(1);
  EXPECT_FALSE(frame->shown());
}

}  // namespace
