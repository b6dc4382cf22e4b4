#include "game/ui/GuidePost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crowd/RoleControl.h"
#include "game/data/PlayerData.h"
#include "game/match/PlayerManager.h"
#include "game/presentation/MarkerShape.h"
#include "game/roster/Role.h"
#include "game/services/GameSettings.h"
#include "game/ui/CrowdColour.h"
#include "game/ui/GuidePostElement.h"

namespace game {

namespace {

constexpr float kDown = -90;  // degrees of an arrow pointing straight down the screen
constexpr float kLeft = 180;
constexpr float kRight = 0;

// Into `out`, whose buffer is kept from frame to frame.
void ColouredName(engine::Color c, const std::string& name, std::string& out) {
  // Clamping keeps each channel within two hex digits whatever the colour holds; 0.5 becomes
  // 127.5, rounds to 128 and prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // The finished tag takes 15 characters and the terminator, so 24 leaves room to spare.
  char tag[24];
  std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", byte(c.r), byte(c.g), byte(c.b));
  out.assign(tag).append(name).append("</color>");
}

// On screen means in front of the camera as well: a point behind it projects mirrored, and its
// mirror image may well land inside the picture.
bool OnScreen(const engine::Camera& camera, engine::Vector3 screen) {
  return screen.z > 0 && camera.pixelRect().Contains({screen.x, screen.y});
}

void Tint(engine::Graphic* graphic, engine::Color c) {
  if (graphic) graphic->set_color(c);
}

}  // namespace

void GuidePost::Init(engine::Camera* ui, engine::Camera* follow) {
  // A second Init (the robots were built again) replaces the badges instead of doubling them.
  Destroy();
  // Set before the checks below: without a template or a root the object still counts as
  // initialised, with an empty badge list that Update walks without effect.
  init = true;
  uiCamera = ui;
  main = follow;
  GuidePostElement* model = templ.get();
  engine::RectTransform* parent = root.get();
  if (!model || !parent) return;
  for (const auto& role : PlayerManager::Instance().Roles()) {
    engine::SceneObject* copy = engine::Instantiate(model->gameObject(), &parent->transform(), false);
    auto* element = copy->GetComponent<GuidePostElement>();
    engine::Color c = CrowdColour(role->resID);
    Tint(element->backGround.get(), c);
    Tint(element->img_forward.get(), c);
    if (engine::Image* shape = element->shape.get())
      shape->set_sprite(engine::SpriteLibrary::Find(MarkerSprite(MarkerShapeFor(role->Index))));
    // The pair shares ownership of the role but holds the badge by handle, so a badge destroyed
    // elsewhere reads as null and is skipped.
    roles.emplace_back(role, element);
  }
}

void GuidePost::Destroy() {
  if (!init) return;
  for (auto& [role, element] : roles) {
    if (GuidePostElement* e = element.get()) engine::Destroy(&e->gameObject());
  }
  roles.clear();
  init = false;
}

void GuidePost::Update() {
  if (!init) return;
  engine::Camera* camera = main.get();
  const auto& local = PlayerManager::Instance().LocalPlayer();
  RoleControl* localControl = local ? local->control.get() : nullptr;
  if (!camera || !localControl) return;

  engine::Vector3 p = localControl->transform().position();
  engine::Vector3 f = camera->transform().forward();
  radarRange = engine::Rect(view.x - view.z / 2, view.y - view.w / 2, view.z, view.w);
  engine::Vector3 heading{f.x, 0, f.z};
  engine::Quaternion toHeading = engine::Quaternion::Inverse(
      heading.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(heading) : engine::Quaternion::identity());
  std::string level = std::to_string(PlayerData::Instance().GetPlayerLevel());
  float vertical = std::cos(forwardAngle * engine::Mathf::Deg2Rad);
  const bool marked = GameSettings::ColorBlind();

  wishes.clear();
  size_t own = roles.size();  // none
  engine::Rect ownLeader;
  for (auto& [role, handle] : roles) {
    GuidePostElement* element = handle.get();
    if (!element) continue;
    if (engine::SceneObject* group = element->obj_level.get()) group->SetActive(role->groupName == local->groupName);
    if (engine::Image* shape = element->shape.get()) shape->set_enabled(marked && shape->sprite());
    RoleControl* control = role->control.get();
    engine::SceneObject* hud = role->Hud();
    if (hud && control && role->state == RoleState::Fight) {
      if (engine::Text* t = element->num.get()) t->set_text(std::to_string(role->Score()));
      if (engine::Text* t = element->name.get()) {
        engine::Color colour = CrowdColour(role->resID);
        ColouredName(colour, role->Name(), nameText);
        t->set_text(nameText);
        t->settings.outlineColor = OutlineFor(colour);
      }
      if (engine::Text* t = element->level.get()) t->set_text(level);
      element->gameObject().SetActive(true);
      engine::Vector3 head = hud->transform().position();
      engine::Vector3 h = camera->WorldToScreenPoint(head);
      engine::Vector3 c = camera->WorldToScreenPoint(control->transform().position());
      bool headShows = OnScreen(*camera, h);
      const bool self = role->groupName == local->groupName;
      if (headShows || OnScreen(*camera, c)) {
        if (engine::Text* t = element->name.get()) t->set_enabled(true);
        // The head may be past the top edge while the body shows: the badge stays over the head,
        // unless the head is behind the camera, where its projection means nothing.
        engine::Vector3 at = headShows || h.z > 0 ? h : c;
        wishes.push_back(InScreen(*element, {at.x, at.y}));
        if (self && h.z > 0 && h.y > c.y) {
          // The body as the screen shows it: feet to the head anchor, about half as wide as tall
          // seen from the follow camera's height.
          float half = (h.y - c.y) * 0.35f;
          ownLeader = {std::min(h.x, c.x) - half, c.y, std::fabs(h.x - c.x) + 2 * half, h.y - c.y};
        }
      } else {
        if (engine::Text* t = element->name.get()) t->set_enabled(false);
        wishes.push_back(OutScreen(*element, toHeading * (head - p)));
      }
      if (self) own = wishes.size() - 1;
    } else {
      element->gameObject().SetActive(false);
    }
    engine::RectTransform* pivot = element->forwardParent.get();
    engine::RectTransform* arrow = element->forward.get();
    if (pivot && arrow) {
      float up = std::fabs(std::sin(pivot->localRotation() * engine::Mathf::Deg2Rad));
      arrow->set_anchoredPosition({up > vertical ? height : width, 0});
    }
  }
  Spread(own, ownLeader);
}

GuidePost::Wish GuidePost::InScreen(GuidePostElement& element, engine::Vector2 screenPos) {
  if (engine::RectTransform* pivot = element.forwardParent.get()) pivot->set_localRotation(kDown);
  // The arrow's tip, not the badge, touches the head: the badge stands wholly above the body.
  float reach = height;
  if (engine::RectTransform* arrow = element.forward.get()) reach += arrow->rect().width * 0.5f;
  return {&element, screenPos + engine::Vector2{0, reach * PixelsPerUnit()}, BadgeSpacing::Axis::X, 1};
}

GuidePost::Wish GuidePost::OutScreen(GuidePostElement& element, engine::Vector3 hudPos) {
  engine::Vector3 d = engine::Vector3{hudPos.x, 0, hudPos.z}.normalized();
  // Where the half-line from the player's leader towards the competitor leaves the radar box.
  float halfX = view.z / 2, halfZ = view.w / 2;
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 0) t = std::min(t, (view.x + halfX) / d.x);
  if (d.x < 0) t = std::min(t, (view.x - halfX) / d.x);
  if (d.z > 0) t = std::min(t, (view.y + halfZ) / d.z);
  if (d.z < 0) t = std::min(t, (view.y - halfZ) / d.z);
  engine::Vector3 exit = std::isfinite(t) ? d * t : engine::Vector3::zero();
  float u = std::clamp((exit.x - radarRange.x) / radarRange.width, rang.x, rang.y);
  float v = std::clamp((exit.z - radarRange.y) / radarRange.height, rang.z, rang.w);
  engine::Camera* ui = uiCamera.get();
  engine::Vector3 screen = ui ? ui->ViewportToScreenPoint({u, v, 0})
                              : engine::Vector3{u * static_cast<float>(engine::Screen::width()),
                                                v * static_cast<float>(engine::Screen::height()), 0};
  // A badge on a side edge gives room up or down that edge, one on the top or bottom sideways.
  const bool onSide = u <= rang.x || u >= rang.y;
  const float inward = onSide ? (u < 0.5f ? 1.0f : -1.0f) : (v < 0.5f ? 1.0f : -1.0f);
  Wish wish{&element, {screen.x, screen.y}, onSide ? BadgeSpacing::Axis::Y : BadgeSpacing::Axis::X, inward};

  engine::RectTransform* pivot = element.forwardParent.get();
  if (!pivot) return wish;
  if (hudPos.x < radarRange.xMin()) {
    pivot->set_localRotation(kLeft);
  } else if (hudPos.x > radarRange.xMax()) {
    pivot->set_localRotation(kRight);
  } else {
    // Straight ahead or behind: an arrow left pointing down from the last time it was on screen
    // would point away from the competitor, so it points along the competitor's direction.
    pivot->set_localRotation(engine::Vector2::SignedAngle({1, 0}, {d.x, d.z}));
  }
  return wish;
}

void GuidePost::Spread(size_t own, engine::Rect ownLeader) {
  engine::RectTransform* parent = root.get();
  if (!parent) return;
  room.Reset(parent->screenRect(), spacing * PixelsPerUnit());
  for (const auto& widget : keepClear) {
    if (engine::RectTransform* w = widget.get(); w && w->gameObject().activeInHierarchy()) room.Keep(w->screenRect());
  }
  if (ownLeader.width > 0) room.Keep(ownLeader);
  if (own < wishes.size()) {
    room.Keep(Extent(*wishes[own].element, wishes[own].at));
    PlaceAtScreen(*wishes[own].element, wishes[own].at);
  }
  for (size_t i = 0; i < wishes.size(); ++i) {
    if (i == own) continue;
    const Wish& wish = wishes[i];
    engine::Vector2 at = wish.at + room.Clear(Extent(*wish.element, wish.at), wish.slide, wish.inward);
    PlaceAtScreen(*wish.element, at);
  }
}

// The screen the badge's visible parts would cover with its pivot at `at`, measured from the last
// layout: the parts keep their places relative to the badge from frame to frame.
engine::Rect GuidePost::Extent(GuidePostElement& element, engine::Vector2 at) const {
  engine::RectTransform& badge = engine::RectOf(element.gameObject());
  const engine::Rect drawn = badge.screenRect();
  const engine::Vector2 pivot{drawn.x + drawn.width * badge.pivot().x, drawn.y + drawn.height * badge.pivot().y};
  float x0 = drawn.xMin(), y0 = drawn.yMin(), x1 = drawn.xMax(), y1 = drawn.yMax();
  auto add = [&](engine::Rect r) {
    x0 = std::min(x0, r.xMin()), y0 = std::min(y0, r.yMin());
    x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
  };
  auto shows = [](const engine::Graphic* g) { return g && g->enabled() && g->gameObject().activeInHierarchy(); };
  for (const engine::Graphic* g :
       {static_cast<engine::Graphic*>(element.img_forward.get()), static_cast<engine::Graphic*>(element.shape.get())}) {
    if (shows(g)) add(engine::RectOf(g->gameObject()).screenRect());
  }
  if (engine::SceneObject* level = element.obj_level.get(); level && level->activeInHierarchy())
    add(engine::RectOf(*level).screenRect());
  if (const engine::Text* name = element.name.get(); shows(name)) {
    // The name's box is wider than most names; only the letters count.
    engine::Rect box = engine::RectOf(name->gameObject()).screenRect();
    float letters = std::min(box.width, name->layout().preferredSize.x * PixelsPerUnit());
    add({box.center().x - letters * 0.5f, box.y, letters, box.height});
  }
  return {x0 - pivot.x + at.x, y0 - pivot.y + at.y, x1 - x0, y1 - y0};
}

float GuidePost::PixelsPerUnit() const {
  engine::RectTransform* parent = root.get();
  if (!parent || parent->rect().height <= 0) return 1;
  return parent->screenRect().height / parent->rect().height;
}

void GuidePost::PlaceAtScreen(GuidePostElement& element, engine::Vector2 screen) {
  engine::RectTransform* parent = root.get();
  if (!parent) return;
  engine::Vector2 local;
  // If the point cannot be converted, the badge keeps its last position.
  if (!parent->ScreenToLocal(screen, local)) return;
  engine::RectTransform& badge = engine::RectOf(element.gameObject());
  const engine::Rect& area = parent->rect();
  engine::Vector2 anchor = badge.anchorMin();
  // An anchored position counts from the anchor, not from the parent's origin. In a parent
  // spanning -540 to 540, local x = 100 stays 100 for an anchor of 0.5 but becomes 640 for an
  // anchor of 0. Only anchorMin is used, so the anchor is taken as a single point.
  badge.set_anchoredPosition(local - engine::Vector2{area.x + area.width * anchor.x, area.y + area.height * anchor.y});
}

}  // namespace game
