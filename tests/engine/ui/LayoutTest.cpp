/*
 * Checks the layout groups, the size fitter and the scroll view by building a panel, adding
 * children with known sizes and comparing where they end up. Layout runs inside
 * CanvasSystem::Update, and results are read in reference pixels. LayoutTest pins its panel to the
 * canvas's lower left corner so that expected rectangles can be written as plain sums with y
 * growing upwards. ScrollTest reuses that panel as a viewport and drags the content behind it with
 * the pointer.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::Rect;
using engine::RectOf;
using engine::SceneObject;
using engine::Vector2;
using testing_support::ExpectRectNear;

namespace {

class LayoutTest : public testing_support::UiFixture {
 protected:
  // A 400 x 300 panel whose lower left corner sits at the canvas's origin.
  SceneObject* Panel() {
    SceneObject* panel = Element("panel", root, {400, 300});
    auto& rt = RectOf(*panel);
    // With anchors and pivot all at zero, the panel's lower left corner is the canvas's own. In
    // relies on this.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.set_pivot({0, 0});
    return panel;
  }
  static SceneObject* Sized(SceneObject* parent, const char* name, float w, float h) {
    // The object's own 10 x 10 is unlike the preferred sizes the tests ask for, so a group that
    // ignores the preference shows up at once.
    SceneObject* o = Element(name, parent, {10, 10});
    auto* le = o->AddComponent<engine::LayoutElement>();
    le->preferredWidth = w;
    le->preferredHeight = h;
    return o;
  }
  // Reference pixels in the panel.
  static Rect In(SceneObject* o) {
    // Undoes the scale alone and subtracts no panel position; the result is relative to the panel
    // because Panel puts it at the screen's origin.
    Rect r = ScreenRect(o);
    return {r.x / kScale, r.y / kScale, r.width / kScale, r.height / kScale};
  }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenDownFromTheTopWithPaddingAndSpacing) {
  SceneObject* panel = Panel();
  auto* group = panel->AddComponent<engine::VerticalLayoutGroup>();
  // The two tens are the sides and the 20 is the top: the children start at x = 10 and are 400 -
  // 10 - 10 = 380 wide, and the first one's top is at 300 - 20 = 280.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  group->childForceExpandWidth = true;
  SceneObject* a = Sized(panel, "a", 100, 40);
  SceneObject* b = Sized(panel, "b", 50, 60);
  SceneObject* hidden = Sized(panel, "hidden", 50, 60);
  hidden->SetActive(false);
  SceneObject* c = Sized(panel, "c", 70, 30);
  // Rectangles are given by their lower edge, so each child's own height is subtracted too: a sits
  // at 240, b at 240 - 5 - 60 = 175, and c at 175 - 5 - 30 = 140.
  ExpectRectNear(In(a), {10, 300 - 20 - 40, 380, 40});
  ExpectRectNear(In(b), {10, 300 - 20 - 40 - 5 - 60, 380, 60});
  SCOPED_TRACE("an inactive child takes no room");
  ExpectRectNear(In(c), {10, 300 - 20 - 40 - 5 - 60 - 5 - 30, 380, 30});
  // The widest child, 100, plus 20 of padding, and a height of 160 in which the inactive child has
  // no part.
  EXPECT_EQ(group->PreferredSize(0), Vector2(120, 20 + 40 + 5 + 60 + 5 + 30));
}

TEST_F(LayoutTest, HorizontalGroupSharesLeftOverSpaceAndAlignsTheRow) {
  struct Case {
    const char* what;
    bool expand;
    engine::TextAnchor alignment;
    // The children prefer 100 + 200 = 300 of the panel's 400. Expanding splits the spare 100
    // evenly, 50 to each; otherwise the row keeps its widths and the alignment decides where the
    // spare goes.
    float firstX, firstWidth, firstY;
  } cases[] = {
      {"expanded", true, engine::TextAnchor::UpperLeft, 0, 100 + 50, 300 - 50},
      {"centred", false, engine::TextAnchor::MiddleCenter, (400 - 300) / 2.0f, 100, (300 - 50) / 2.0f},
      {"to the lower right", false, engine::TextAnchor::LowerRight, 400 - 300, 100, 0},
  };
  SceneObject* panel = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears away the last case's panel at once, so that one panel exists at a time; on the first
    // pass there is none.
    if (panel) engine::Runtime::DestroyImmediate(panel);
    panel = Panel();
    auto* group = panel->AddComponent<engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = c.expand;
    group->childAlignment = c.alignment;
    SceneObject* first = Sized(panel, "first", 100, 50);
    Sized(panel, "second", 200, 50);
    ExpectRectNear(In(first), {c.firstX, c.firstY, c.firstWidth, 50});
  }
}

TEST_F(LayoutTest, OnlyTheAxesAGroupControlsTakeTheChildsPreferredSize) {
  // The child's own rectangle is 10 x 10 and it prefers 100 x 40; no space is shared out.
  struct Case {
    const char* what;
    bool vertical, controlWidth, controlHeight;
    Vector2 size;
  } cases[] = {
      {"vertical, width only", true, true, false, {100, 10}},
      {"vertical, height only", true, false, true, {10, 40}},
      {"horizontal, width only", false, true, false, {100, 10}},
      {"horizontal, height only", false, false, true, {10, 40}},
  };
  SceneObject* panel = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (panel) engine::Runtime::DestroyImmediate(panel);
    panel = Panel();
    SceneObject* child = Sized(panel, "child", 100, 40);
    // Lays the child out at its own 10 x 10 before any group exists, so the group must take over a
    // child that has already been placed.
    engine::CanvasSystem::Update();
    // The two group types are unrelated to the conditional operator, so one branch is cast to
    // their common base and the other converts to it.
    engine::LinearLayoutGroup* group =
        c.vertical ? static_cast<engine::LinearLayoutGroup*>(panel->AddComponent<engine::VerticalLayoutGroup>())
                   : panel->AddComponent<engine::HorizontalLayoutGroup>();
    group->childControlWidth = c.controlWidth;
    group->childControlHeight = c.controlHeight;
    // The controlled axis takes the preferred 100 or 40; the other keeps the child's own 10.
    EXPECT_EQ(In(child).size(), c.size);
  }
}

TEST_F(LayoutTest, TextIsWrappedOnlyWhereAColumnGivesItsWidth) {
  auto textIn = [](SceneObject* panel) {
    auto* text = Element("text", panel)->AddComponent<engine::Text>();
    text->set_text("several words on one line");
    return text;
  };
  SceneObject* columnPanel = Panel();
  engine::Text* text = textIn(columnPanel);
  // The argument is the width on offer, and 0 asks for the size without a limit.
  const Vector2 oneLine = text->PreferredSize(0);
  // A precondition of the test: a line no wider than 60 would not wrap, and the comparisons below
  // would prove nothing.
  ASSERT_GT(oneLine.x, 60);
  ASSERT_GT(text->PreferredSize(60).y, oneLine.y) << "the words wrap at 60";
  auto* column = columnPanel->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {5, 5, 0, 0};
  EXPECT_EQ(column->PreferredSize(0), oneLine + Vector2(10, 0)) << "no width asked for is no wrapping";
  // Of the 70 offered, 5 + 5 go to padding, so the text must be measured at 60 and the padding
  // added back to the width.
  EXPECT_EQ(column->PreferredSize(70), text->PreferredSize(60) + Vector2(10, 0));

  SceneObject* rowPanel = Panel();
  textIn(rowPanel);
  auto* row = rowPanel->AddComponent<engine::HorizontalLayoutGroup>();
  EXPECT_EQ(row->PreferredSize(60), oneLine) << "a row lays its children side by side, unwrapped";
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeftAndFitterSizesToTheGrid) {
  SceneObject* panel = Panel();
  auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->cellSpacing = {10, 20};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  auto* fitter = panel->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Element("cell" + std::to_string(i), panel));
  engine::CanvasSystem::Update();
  engine::CanvasSystem::Update();  // the fitter reads the grid's preferred size; it settles at once
  // Five cells in three columns make two rows: 50 + 20 + 50 = 120.
  EXPECT_FLOAT_EQ(RectOf(*panel).rect().height, 50 + 20 + 50);
  // The pivot is at the bottom, so fitting the height to 120 brings the panel's top down from 300
  // to 120.
  float top = 120;
  ExpectRectNear(In(cells[0]), {0, top - 50, 100, 50});
  // Third column: two steps of 100 + 10 put it at 220.
  ExpectRectNear(In(cells[2]), {220, top - 50, 100, 50});
  SCOPED_TRACE("the fourth starts the second row");
  ExpectRectNear(In(cells[3]), {0, top - 50 - 20 - 50, 100, 50});
}

TEST_F(LayoutTest, GroupRearrangesWhenAChildChangesAndOnlyThen) {
  SceneObject* panel = Panel();
  panel->AddComponent<engine::VerticalLayoutGroup>();
  SceneObject* a = Sized(panel, "a", 100, 40);
  SceneObject* b = Sized(panel, "b", 100, 40);
  engine::CanvasSystem::Update();
  // Changes when b is placed anew, so an equal version after another update shows that the group
  // left it alone.
  uint64_t version = RectOf(*b).geometryVersion();
  engine::CanvasSystem::Update();
  EXPECT_EQ(RectOf(*b).geometryVersion(), version) << "a still group places nothing";
  a->GetComponent<engine::LayoutElement>()->preferredHeight = 80;
  // The preferred height is assigned as a plain field, so a's rectangle is marked by hand to make
  // the group arrange again. The taller a pushes b down to 300 - 80 - 40 = 180.
  RectOf(*a).MarkDirty();
  ExpectRectNear(In(b), {0, 300 - 80 - 40, 100, 40});
}

class ScrollTest : public LayoutTest {
 protected:
  // A 400 x 300 viewport (masked) over a 400 x 900 column of content, top edges aligned.
  void SetUp() override {
    LayoutTest::SetUp();
    view = Panel();
    view->AddComponent<engine::RectMask>();
    ImageOn(view);
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    SceneObject* c = Element("content", view, {0, 900});
    auto& rt = RectOf(*c);
    // Stretched along the viewport's top edge: the width of 0 is added to the 400 between the
    // anchors. With the pivot on the top edge as well, an anchored y of 0 is the top of the
    // content and a positive y is how far it has been scrolled, up to 900 - 300 = 600.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.set_pivot({0.5f, 1});
    content = &rt;
    scroll->content = content;
    item = Element("item", c, {100, 100});
    RectOf(*item).SetAnchors({0.5f, 1}, {0.5f, 1});
    // The item spans 750 to 850 below the content's top, while the viewport shows the first 300.
    RectOf(*item).set_anchoredPosition({0, -800});  // near the bottom of the content, out of view
    ImageOn(item);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0f / 30);
  }
  SceneObject* view = nullptr;
  SceneObject* item = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DraggingPastTheTopStretchesAndSpringsBack) {
  Vector2 centre = Centre(view);
  Press(centre);
  // Ten moves of 10 screen pixels each. The content is already at its top, so all of this pull
  // goes past the edge.
  for (int i = 1; i <= 10; ++i) MoveTo(centre - Vector2{0, 10.0f * static_cast<float>(i)});  // pull down
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0) << "the content followed the finger past its top edge";
  EXPECT_GT(pulled, -100 / kScale) << "but less far than the finger went";
  Release(centre - Vector2{0, 100});
  // Thirty frames of 1/30 s give the spring one second to settle.
  Frames(30);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f) << "released, it settles back on the edge";
}

TEST_F(ScrollTest, WithinItsEdgesTheContentFollowsTheFingerOneForOne) {
  Vector2 centre = Centre(view);
  Press(centre);
  for (int i = 1; i <= 5; ++i) MoveTo(centre + Vector2{0, 20.0f * static_cast<float>(i)});  // up, 100 pixels
  // The finger moves in screen pixels and the content in reference pixels, hence the division by
  // the scale.
  EXPECT_NEAR(content->anchoredPosition().y, 100 / kScale, 0.5f) << "well inside the 600 it may scroll";
  Release(centre + Vector2{0, 100});
}

TEST_F(ScrollTest, AFlickGlidesOnAfterReleaseAndStopsAtTheFarEdge) {
  Vector2 centre = Centre(view);
  Press(centre);
  for (int i = 1; i <= 5; ++i) MoveTo(centre + Vector2{0, 30.0f * static_cast<float>(i)});  // flick up
  // Taken before the release, so that whatever is gained afterwards comes from inertia and not
  // from the drag.
  float atRelease = content->anchoredPosition().y;
  Release(centre + Vector2{0, 150});
  Frames(2);
  EXPECT_GT(content->anchoredPosition().y, atRelease) << "inertia carries it on";
  // Four more seconds, enough for the glide to reach the end and die out; the velocity must then
  // be exactly zero.
  Frames(120);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1) << "900 of content in a 300 view scrolls 600 at most";
  EXPECT_EQ(scroll->velocity(), Vector2()) << "and comes to rest";
}

TEST_F(ScrollTest, TheMaskClipsPointersAsWellAsDrawing) {
  // The item lies below the viewport: drawn clipped away, and a tap there reaches nothing in it.
  Vector2 at = Centre(item);
  EXPECT_LT(at.y, ScreenRect(view).yMin());
  EXPECT_EQ(engine::CanvasSystem::Raycast(at), nullptr);
  // Scrolled fully down, the item's centre is at 300 - 800 + 600 = 100 above the viewport's lower
  // edge, inside the mask.
  content->set_anchoredPosition({0, 600});
  engine::CanvasSystem::Update();
  EXPECT_EQ(engine::CanvasSystem::Raycast(Centre(item)), item->GetComponent<engine::Image>());
}

}  // namespace
