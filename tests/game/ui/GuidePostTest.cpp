/*
 * Checks the badges that point to each competitor: over the head when on screen, along the border
 * when not, and clear of widgets, of each other and of the player's leader. The fixture starts a
 * fight, fixes the camera, sends the message that builds the badges and moves leaders to chosen
 * places. Refresh then lays out the canvas and updates the badges without running a frame, so the
 * camera and leaders stay where they were put. Expected positions are computed from the same
 * camera, in screen pixels with y pointing up. Tests that destroy badges run a frame before
 * counting what is left.
 */
#include "game/ui/GuidePost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "HudFixture.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kHudHeight = 2.35f;  // m above a leader's feet

// The player's leader at the origin, the follow camera behind it looking down along +z, the
// robots far out of the way until a case puts one somewhere.
class GuidePosts : public hud_test::HudWorld {
 protected:
  // The order matters: the level is stored before the HUD opens, and the closing message builds
  // the badges once the HUD exists and leaders and camera are in place.
  void SetUp() override {
    HudWorld::SetUp();
    game::PlayerData::Instance().SetPlayerLevel(3);
    Fighting();
    hud = OpenHud();
    // Gives every head the same known height, so that a test can work out a head's position from
    // the feet alone.
    for (const auto& role : Roster().Roles()) role->Hud()->transform().set_localPosition({0, kHudHeight, 0});
    Place(*Player(), {0, 0, 0});
    // The slots stand at x = 500, 550, 600 and so on with z = 500, far outside the picture.
    for (int slot = 0; slot < config->robotNum; ++slot) Place(*Robot(slot), {500.0f + 50 * slot, 0, 500});
    camera = rig->Main();
    // Ten up and ten back, looking at the origin, gives a view 45 degrees downwards with the
    // player's feet in the centre of the screen.
    camera->transform().set_position({0, 10, -10});
    camera->transform().LookAt({0, 0, 0});
    Send(game::MsgType::MemberCreateComplate);
  }
  static void Place(game::Role& role, Vector3 feet) { role.control->transform().set_position(feet); }
  game::GuidePostElement& BadgeOf(const std::shared_ptr<game::Role>& role) {
    for (const auto& [r, badge] : hud->guidePost.badges()) {
      if (r == role) return *badge;
    }
    // A reference has to be returned even after the failure, so the first badge stands in; the
    // list must not be empty.
    ADD_FAILURE() << "no badge";
    return *hud->guidePost.badges().front().second;
  }
  // Screen pixels of the badge's centre after a refresh.
  Vector2 Refresh(const std::shared_ptr<game::Role>& role) {
    // The first layout gives the update current sizes to work with, and the second carries the new
    // position into screenRect, which would otherwise still give the old place.
    engine::CanvasSystem::Update();
    hud->guidePost.Update();
    engine::CanvasSystem::Update();
    return engine::RectOf(BadgeOf(role).gameObject()).screenRect().center();
  }
  // Degrees counted from pointing right: 0 is right, 90 up, 180 left and -90 down.
  float ArrowAngle(const std::shared_ptr<game::Role>& role) { return BadgeOf(role).forwardParent->localRotation(); }
  // Screen pixels from the head to the badge's centre: the arrow's tip, not the badge, is at the head.
  float Lift() const {
    // The height is in canvas units, so it is scaled by screen pixels per unit. For instance, a
    // height of 60 on a root 1280 units tall that covers 640 pixels gives a lift of 30.
    engine::RectTransform& root = *hud->guidePost.root;
    return hud->guidePost.height * root.screenRect().height / root.rect().height;
  }

  game::GamePanel* hud = nullptr;
  engine::Camera* camera = nullptr;
};

// Allows one pixel either way for rounding in the layout.
void ExpectAt(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1.0f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1.0f) << what;
}

TEST_F(GuidePosts, ABadgePerCompetitorInItsCrowdColourAndASecondBuildReplacesThem) {
  ASSERT_EQ(hud->guidePost.badges().size(), Roster().Roles().size());
  for (const auto& [role, badge] : hud->guidePost.badges()) {
    engine::Color c = config->ResCfg().at(role->resID).color;
    EXPECT_EQ(badge->backGround->color(), c);
    EXPECT_EQ(badge->img_forward->color(), c);
  }
  Send(game::MsgType::MemberCreateComplate);
  EXPECT_EQ(hud->guidePost.badges().size(), Roster().Roles().size());
  // The list is already right after the message, but the replaced objects need a frame to leave
  // the scene before components are counted.
  Frames(1);
  EXPECT_EQ(hud->guidePost.root->gameObject().GetComponentsInChildren<game::GuidePostElement>().size(),
            Roster().Roles().size());
}

TEST_F(GuidePosts, OnScreenTheBadgeFloatsOverTheHeadWithTheArrowDown) {
  auto robot = Robot(0);
  Place(*robot, {3, 0, 4});
  Vector3 head = camera->WorldToScreenPoint({3, kHudHeight, 4});
  Vector2 at = Refresh(robot);
  ExpectAt(at, {head.x, head.y + Lift()}, "over the head");
  EXPECT_FLOAT_EQ(ArrowAngle(robot), -90);
  EXPECT_TRUE(BadgeOf(robot).name->enabled());
  EXPECT_EQ(BadgeOf(robot).num->text(), std::to_string(robot->Score()));
  engine::Color c = config->ResCfg().at(robot->resID).color;
  // The tag takes 15 characters and its terminator, so 24 bytes hold it as long as each colour
  // part lies between 0 and 1.
  char tag[24];
  std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  EXPECT_EQ(BadgeOf(robot).name->text(), tag + robot->Name() + "</color>") << "the name in its crowd colour";
  // The arrow's distance from the badge's centre depends on its direction: height when it points
  // up or down, width when it points sideways.
  EXPECT_FLOAT_EQ(BadgeOf(robot).forward->anchoredPosition().x, hud->guidePost.height) << "a vertical arrow";
}

TEST_F(GuidePosts, AHeadPastTheTopEdgeKeepsItsBadgeOverItWhileTheBodyShows) {
  auto robot = Robot(0);
  float z = 0;
  // Steps away from the camera in 5 cm steps until the feet are still at least a pixel inside the
  // top edge while the head has passed it. The limit of 300 ends the search if no such place
  // exists.
  for (; z < 300; z += 0.05f) {
    Vector3 body = camera->WorldToScreenPoint({0, 0, z});
    Vector3 head = camera->WorldToScreenPoint({0, kHudHeight, z});
    if (body.y < camera->pixelRect().yMax() - 1 && head.y >= camera->pixelRect().yMax()) break;
  }
  ASSERT_LT(z, 300);
  Place(*robot, {0, 0, z});
  Vector3 head = camera->WorldToScreenPoint({0, kHudHeight, z});
  Vector2 at = Refresh(robot);
  ExpectAt(at, {head.x, head.y + Lift()}, "at the head, off the screen");
  EXPECT_FLOAT_EQ(ArrowAngle(robot), -90);
}

TEST_F(GuidePosts, OffScreenTheBadgeSlidesAlongTheBorderTowardsTheCompetitor) {
  const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
  struct Case {
    const char* where;
    Vector3 feet;
    Vector2 screen;
    float arrow;  // degrees
  };
  // With the default range the badge's centre reaches the very edge. In the corner the side edge
  // decides the arrow, so ahead and right gives 0 and not 90. The last case is two units in front
  // of the camera's position but ten below it, so its depth is positive and it lies under the
  // bottom edge.
  const Case cases[] = {
      {"right", {200, 0, 0}, {w, h / 2}, 0},
      {"left", {-200, 0, 0}, {0, h / 2}, 180},
      {"ahead", {0, 0, 300}, {w / 2, h}, 90},
      {"ahead and right", {150, 0, 150}, {w, h}, 0},
      {"behind the player, in front of the camera's plane", {0, 0, -8}, {w / 2, 0}, -90},
  };
  auto robot = Robot(0);
  for (const Case& c : cases) {
    Place(*robot, c.feet);
    ExpectAt(Refresh(robot), c.screen, c.where);
    EXPECT_NEAR(ArrowAngle(robot), c.arrow, 0.01f) << c.where;
    EXPECT_FALSE(BadgeOf(robot).name->enabled()) << c.where;
  }
  // Uses the last case of the loop, whose arrow points down.
  EXPECT_FLOAT_EQ(BadgeOf(robot).forward->anchoredPosition().x, hud->guidePost.height) << "pointing down is vertical";
  Place(*robot, {200, 0, 0});
  Refresh(robot);
  EXPECT_FLOAT_EQ(BadgeOf(robot).forward->anchoredPosition().x, hud->guidePost.width) << "sideways";
}

TEST_F(GuidePosts, BorderBadgesStayWithinTheClampRange) {
  const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
  // The values are the least and greatest x, then the least and greatest y, as fractions of the
  // screen. On a screen 1000 pixels wide a badge to the right stops at 900 instead of 1000.
  hud->guidePost.rang = {0.1f, 0.9f, 0.2f, 0.8f};
  auto robot = Robot(0);
  const std::pair<Vector3, Vector2> cases[] = {{{200, 0, 0}, {0.9f * w, h / 2}},
                                               {{-200, 0, 0}, {0.1f * w, h / 2}},
                                               {{0, 0, 300}, {w / 2, 0.8f * h}},
                                               {{0, 0, -8}, {w / 2, 0.2f * h}}};
  for (const auto& [feet, screen] : cases) {
    Place(*robot, feet);
    ExpectAt(Refresh(robot), screen, std::to_string(feet.x) + ", " + std::to_string(feet.z));
  }
}

// A point behind the camera projects mirrored onto the screen: the competitor right behind the
// camera would otherwise get a badge in the middle of the picture.
TEST_F(GuidePosts, ACompetitorBehindTheCameraIsNotMirroredOntoTheScreen) {
  auto robot = Robot(0);
  // Twenty units straight back along the line of sight, which mirrors onto the centre of the
  // screen.
  Vector3 behind = camera->transform().position() - camera->transform().forward() * 20;
  // The head is the point being tracked, so the feet go lower by its height to bring the head
  // exactly onto that line.
  Place(*robot, behind - Vector3{0, kHudHeight, 0});
  Vector3 mirrored = camera->WorldToScreenPoint(behind);
  // These two assertions confirm the set-up: a negative depth together with a point inside the
  // picture.
  ASSERT_LT(mirrored.z, 0);
  ASSERT_TRUE(camera->pixelRect().Contains({mirrored.x, mirrored.y})) << "the trap this guards against";
  Vector2 at = Refresh(robot);
  ExpectAt(at, {static_cast<float>(camera->pixelWidth()) / 2, 0}, "bottom centre, the way to it");
  EXPECT_FALSE(BadgeOf(robot).name->enabled());
}

TEST_F(GuidePosts, ADeadCompetitorsBadgeHidesUntilItFightsAgain) {
  auto robot = Robot(0);
  Place(*robot, {3, 0, 4});
  Refresh(robot);
  EXPECT_TRUE(BadgeOf(robot).gameObject().activeSelf());
  Kill(robot, Player());
  Refresh(robot);
  EXPECT_FALSE(BadgeOf(robot).gameObject().activeSelf());
  Roster().ReliveRole(robot);
  // Set in place again, so the check does not depend on where reviving puts the leader.
  Place(*robot, {3, 0, 4});
  Refresh(robot);
  EXPECT_TRUE(BadgeOf(robot).gameObject().activeSelf());
}

TEST_F(GuidePosts, OnlyThePlayersBadgeShowsTheLevelAndEveryBadgeHoldsThePlayersLevel) {
  Place(*Robot(0), {3, 0, 4});
  Refresh(Player());
  for (const auto& [role, badge] : hud->guidePost.badges()) {
    // Every badge is given the level text, but its holder is switched on for the player alone. The
    // 3 is the level stored in SetUp.
    EXPECT_EQ(badge->obj_level->activeSelf(), role == Player()) << role->Name();
    EXPECT_EQ(badge->level->text(), "3");
  }
}

TEST_F(GuidePosts, ClosingTheHudRemovesTheBadges) {
  // Taken before closing, so the node can still be examined afterwards. More than one child means
  // there are badges beside the model.
  engine::Transform& root = hud->guidePost.root->transform();
  ASSERT_GT(root.childCount(), 1);
  manager->ClosePanel(game::PanelName::GamePanel, {});
  EXPECT_FALSE(hud->guidePost.initialised());
  EXPECT_TRUE(hud->guidePost.badges().empty());
  // The panel forgets its badges at once, while their objects need a frame to go.
  Frames(1);
  EXPECT_EQ(root.childCount(), 1) << "only the hidden model is left";
}

}  // namespace

namespace {

// Every competitor far off one way: their badges all want the same place on one edge, where a
// widget stands.
TEST_F(GuidePosts, BorderBadgesSpreadAlongTheEdgeClearOfTheWidgetsAndOfEachOther) {
  engine::SceneObject& board = hud_test::Node("Board", hud->guidePost.root->gameObject());
  engine::RectTransform& boardRect = engine::RectOf(board);
  // The widget is named as an area to avoid before any refresh; the same rectangle is then moved
  // and resized for each case.
  hud->guidePost.keepClear = {&boardRect};
  hud->guidePost.rang = {0.1f, 0.9f, 0.1f, 0.9f};
  struct Case {
    const char* edge;
    Vector3 away;   // where the competitors are, give or take a centimetre
    Vector2 board;  // the widget's anchor on the screen, over the place they want
    Vector2 size;   // the widget's, reference pixels
    bool alongX;    // the edge runs along x
    float line;     // the edge's clamp, a fraction of the screen across it
  };
  const Case cases[] = {{"right", {200, 0, 0}, {0.9f, 0.5f}, {200, 200}, false, 0.9f},
                        {"left", {-200, 0, 0}, {0.1f, 0.5f}, {200, 200}, false, 0.1f},
                        // So wide that the bottom row holds only half of them: the rest go up a row.
                        {"bottom", {0, 0, -8}, {0.5f, 0.1f}, {440, 200}, true, 0.1f}};
  const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
  for (const Case& c : cases) {
    // Both anchors are the same point, so the size set next is the widget's full size and does not
    // depend on its parent's.
    boardRect.SetAnchors(c.board, c.board);
    boardRect.set_sizeDelta(c.size);
    for (int slot = 0; slot < config->robotNum; ++slot)
      Place(*Robot(slot), c.away + Vector3{0.01f * static_cast<float>(slot), 0, 0});
    Refresh(Player());
    Refresh(Player());  // the badges' parts are measured from the last layout
    // Measured after the refreshes, because the anchors and size set above reach the screen
    // rectangle through a layout.
    engine::Rect kept = boardRect.screenRect();
    std::vector<engine::Rect> plates;
    for (const auto& [role, badge] : hud->guidePost.badges()) {
      // The player's badge floats over its leader near the middle and takes no part in the
      // crowding at the edge.
      if (role == Player()) continue;
      engine::Rect plate = engine::RectOf(badge->gameObject()).screenRect();
      const std::string who = std::string(c.edge) + ": " + role->Name();
      EXPECT_FALSE(plate.Overlaps(kept)) << who << " covers the widget";
      EXPECT_TRUE(plate.x >= 0 && plate.y >= 0 && plate.xMax() <= w && plate.yMax() <= h) << who << " left the screen";
      // The distance is taken across the edge: vertically for the bottom one, horizontally for the
      // sides. Up to 2.5 plate sizes are allowed, since badges that find no room in the first row
      // move to another one further in.
      float off = c.alongX ? std::fabs(plate.center().y - c.line * h) : std::fabs(plate.center().x - c.line * w);
      float row = c.alongX ? plate.height : plate.width;
      EXPECT_LT(off, 2.5f * row) << who << " strayed from its edge";
      // Compares with the plates gathered so far, which covers each pair once.
      for (const engine::Rect& other : plates) EXPECT_FALSE(plate.Overlaps(other)) << who << " covers a badge";
      plates.push_back(plate);
    }
    EXPECT_EQ(plates.size(), static_cast<size_t>(config->robotNum));
  }
}

TEST_F(GuidePosts, ARivalsBadgeOverThePlayersLeaderStandsAside) {
  auto robot = Robot(0);
  // The player's level shield at the badge's left, as the shipped badge has it.
  engine::RectTransform& shield = engine::RectOf(*BadgeOf(Player()).obj_level);
  // Anchored to the middle of the badge's left side with its pivot on its own right side, the
  // shield touches the badge from outside and reaches 44 units further left.
  shield.SetAnchors({0, 0.5f}, {0, 0.5f});
  shield.set_pivot({1, 0.5f});
  shield.set_sizeDelta({44, 44});
  // Slightly left of the player and ahead of it, so that without any evasion the two badges would
  // lie almost on top of each other.
  Place(*robot, {-0.4f, 0, 0.3f});
  Refresh(robot);
  // The second pass works with the sizes laid out by the first, shield included.
  Refresh(robot);
  Vector3 feet = camera->WorldToScreenPoint({0, 0, 0}), head = camera->WorldToScreenPoint({0, kHudHeight, 0});
  // A strip 4 pixels wide from the feet up to the head stands for the leader's body.
  engine::Rect body{feet.x - 2, feet.y, 4, head.y - feet.y};
  for (const auto& [role, badge] : hud->guidePost.badges()) {
    engine::Rect plate = engine::RectOf(badge->gameObject()).screenRect();
    EXPECT_FALSE(plate.Overlaps(body)) << role->Name() << "'s badge covers the player's leader";
  }
  engine::Rect own = engine::RectOf(BadgeOf(Player()).gameObject()).screenRect();
  EXPECT_NEAR(own.center().x, head.x, 1.0f) << "the player's own badge stays over its leader";
  engine::Rect rival = engine::RectOf(BadgeOf(robot).gameObject()).screenRect();
  EXPECT_FALSE(rival.Overlaps(own));
  // The shield lies outside the badge's own rectangle, so the check before this one does not cover
  // it.
  EXPECT_FALSE(rival.Overlaps(shield.screenRect())) << "the player's level shield is part of its badge";
}

}  // namespace
