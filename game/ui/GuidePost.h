#pragma once
// Name badges of every competitor on the HUD: over the leader's head while it is on screen, else
// sliding along the screen's border in its direction as seen from the player's leader.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/ui/BadgeSpacing.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class GuidePostElement;
class Role;

class GuidePost {
 public:
  engine::Handle<engine::RectTransform> root;  // parent of the badges; fills the screen
  engine::Handle<GuidePostElement> templ;      // the hidden badge every badge is copied from
  // The radar box round the player's leader: centre (x, y) and size (z, w), world units of the
  // frame that looks along the camera's heading; it must hold that frame's origin.
  engine::Vector4 view{0, 0, 1.5f, 1.5f};
  // Clamp of a border badge's place, fractions of the screen: horizontal [x, y], vertical [z, w].
  engine::Vector4 rang{0, 1, 0, 1};
  float forwardAngle = 30;  // degrees, 0..90: an arrow this close to straight up or down counts as vertical
  float height = 30;        // reference pixels from the badge's centre to a vertical arrow
  float width = 60;         // reference pixels from the badge's centre to a sideways arrow
  // What no badge may cover while it shows (the leaderboard, the clock, the kill counter ...);
  // badges also keep clear of the player's leader and of each other.
  std::vector<engine::Handle<engine::RectTransform>> keepClear;
  float spacing = 6;  // reference pixels, >= 0, kept between a badge and whatever it keeps clear of

  // One badge per competitor of the roster, in its crowd colour; `uiCamera` is the interface's view
  // (viewport to screen) and `main` the follow camera the competitors are seen through.
  void Init(engine::Camera* uiCamera, engine::Camera* main);
  void Update();
  void Destroy();

  bool initialised() const { return init; }
  const std::vector<std::pair<std::shared_ptr<Role>, engine::Handle<GuidePostElement>>>& badges() const {
    return roles;
  }

 private:
  // Where a badge wants to stand (screen pixels of its pivot) and the way it may give room.
  struct Wish {
    GuidePostElement* element;
    engine::Vector2 at;
    BadgeSpacing::Axis slide;
    float inward;  // +1 or -1 across `slide`: towards the screen's middle, or up from a head
  };

  Wish InScreen(GuidePostElement& element, engine::Vector2 screenPos);
  Wish OutScreen(GuidePostElement& element, engine::Vector3 hudPos);
  // The player's own badge (`wishes[own]`, if there is one) first, over its leader whatever else
  // is there; the others where they cover none of `ownLeader` (the leader's body on screen), the
  // kept-clear widgets and the badges placed before them.
  void Spread(size_t own, engine::Rect ownLeader);
  engine::Rect Extent(GuidePostElement& element, engine::Vector2 at) const;
  float PixelsPerUnit() const;
  void PlaceAtScreen(GuidePostElement& element, engine::Vector2 screen);

  // In roster order, so badges are drawn in the same order on every run.
  std::vector<std::pair<std::shared_ptr<Role>, engine::Handle<GuidePostElement>>> roles;
  engine::Handle<engine::Camera> uiCamera;
  engine::Handle<engine::Camera> main;
  engine::Rect radarRange;
  std::string nameText;      // a badge's name line, rebuilt in place every frame
  std::vector<Wish> wishes;  // this frame's, reused
  BadgeSpacing room;
  bool init = false;
};

}  // namespace game
