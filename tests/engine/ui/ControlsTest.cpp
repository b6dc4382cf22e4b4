/*
 * Drives sliders and toggles with simulated presses and checks both the value they hold and what
 * they show. Each test builds its control from plain elements, wires the graphics by hand, then
 * taps or drags at points worked out from the control's rectangle on screen. The slider cases run
 * one after another through the same steps, while the toggle test is one sequence in which each
 * tap starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::RectOf;
using engine::SceneObject;
using engine::Vector2;

namespace {

class ControlsTest : public testing_support::UiFixture {};

// A 400-wide slider: a fill area with the fill, a handle area with the handle.
TEST_F(ControlsTest, SliderMapsThePointerAlongItsTrackToTheValue) {
  // In the whole-number case, 0.34 of the way from 10 to 20 is 13.4, which becomes 13. From right
  // to left the fraction is turned round: 1 - 0.25 = 0.75.
  struct Case {
    engine::Slider::Direction direction;
    float min, max;
    bool whole;
    float at;  // fraction of the track from its left (or bottom) edge
    float value;
  } cases[] = {
      {engine::Slider::Direction::LeftToRight, 0, 1, false, 0.25f, 0.25f},
      {engine::Slider::Direction::LeftToRight, 0, 1, false, 1.5f, 1},  // past the end: clamped
      {engine::Slider::Direction::RightToLeft, 0, 1, false, 0.25f, 0.75f},
      {engine::Slider::Direction::LeftToRight, 10, 20, true, 0.34f, 13},
      {engine::Slider::Direction::BottomToTop, 0, 100, false, 0.5f, 50},
  };
  for (const Case& c : cases) {
    SceneObject* o = Element("slider", root, {400, 400});
    auto* slider = o->AddComponent<engine::Slider>();
    SceneObject* fill = Element("fill", o);
    // Anchored to both corners with no extra size, the fill would span the whole slider; what it
    // covers less than that is the slider's doing.
    RectOf(*fill).SetAnchors({0, 0}, {1, 1});
    RectOf(*fill).set_sizeDelta({0, 0});
    ImageOn(o);
    slider->fillRect = &RectOf(*fill);
    slider->direction = c.direction;
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    // Outside the range of all the cases, so a listener that is never called shows up as a wrong
    // value.
    float told = -1;
    slider->onValueChanged.AddListener([&](float v) { told = v; });
    engine::Rect track = ScreenRect(o);
    bool vertical = c.direction == engine::Slider::Direction::BottomToTop;
    Vector2 at = vertical ? Vector2{track.center().x, track.y + track.height * c.at}
                          : Vector2{track.x + track.width * c.at, track.center().y};
    Press(track.center());  // then dragged to the point, which may lie past the end
    MoveTo(at);
    Release(at);
    EXPECT_NEAR(slider->value(), c.value, 1e-3f);
    EXPECT_NEAR(told, c.value, 1e-3f);
    // The fill follows the value, not the pointer: 13 between 10 and 20 gives 0.3 of the track,
    // though the pointer stood at 0.34.
    float t = slider->normalizedValue();
    engine::Rect f = ScreenRect(fill);
    if (vertical) {
      EXPECT_NEAR(f.height, track.height * t, 0.01f);
    } else if (c.direction == engine::Slider::Direction::RightToLeft) {
      EXPECT_NEAR(f.xMin(), track.xMax() - track.width * t, 0.01f) << "the fill grows from the right";
    } else {
      EXPECT_NEAR(f.width, track.width * t, 0.01f);
    }
    // The next slider is made at the same place, and the listener holds a reference to this
    // round's told, so the old one goes at once.
    engine::Runtime::DestroyImmediate(o);
  }
}

TEST_F(ControlsTest, ASliderThatIsNotInteractableIsOnlyADisplay) {
  SceneObject* o = Element("bar", root, {400, 40});
  ImageOn(o);
  auto* slider = o->AddComponent<engine::Slider>();
  slider->set_interactable(false);
  slider->transition = engine::Selectable::Transition::None;
  slider->set_value(0.3f);
  Tap(Centre(o) + Vector2{90, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  EXPECT_EQ(o->GetComponent<engine::Image>()->tint(), engine::Color::white()) << "no greyed-out look";
}

TEST_F(ControlsTest, TogglesInAGroupKeepOneOn) {
  SceneObject* g = Element("group", root, {600, 200});
  auto* group = g->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    const char* names[] = {"t0", "t1", "t2"};
    // Centres at -200, 0 and 200 keep the 100-wide toggles apart, so a tap reaches one of them.
    SceneObject* o = Element(names[i], g, {100, 100}, {-200.0f + 200.0f * static_cast<float>(i), 0});
    ImageOn(o);
    SceneObject* check = Element("check", o, {50, 50});
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->graphic = ImageOn(check);
    // The starting state is set before the toggle joins the group, so the group begins with the
    // first one on.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->SetGroup(group);
    toggles.push_back(toggle);
  }
  EXPECT_TRUE(toggles[0]->graphic->enabled());
  EXPECT_FALSE(toggles[1]->graphic->enabled());
  Tap(Centre(&toggles[2]->gameObject()));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  Tap(Centre(&toggles[2]->gameObject()));
  EXPECT_TRUE(toggles[2]->isOn()) << "the one that is on stays on";
  // The same tap that changed nothing a moment ago may now turn the last toggle off.
  group->allowSwitchOff = true;
  Tap(Centre(&toggles[2]->gameObject()));
  EXPECT_EQ(group->ActiveToggle(), nullptr);
}

}  // namespace
