/*
 * Fills one row of the list from a Role and the rewards passed in. SetValue chooses between the
 * rank text and the die icon, writes the figures and then colours them. A row of the local
 * player's group gets the crowd colour as its background, and other rows get it as ink on white.
 * The colour of the rank sits inside its rich text, so the painting step leaves text_rank alone.
 */
#include "game/ui/SettlementItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/text/Translation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/PlayerManager.h"
#include "game/roster/Role.h"
#include "game/ui/CrowdColour.h"

namespace game {

namespace {

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 127.5 and then 128. The clamp keeps out-of-range
// colours within two hex digits.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

void Paint(engine::Handle<engine::Text>& text, engine::Color c) {
  if (engine::Text* t = text.get()) t->set_color(c);
}

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

std::shared_ptr<const engine::Sprite> SettlementItem::Background() const {
  engine::Image* image = bg.get();
  return image ? image->sprite() : nullptr;
}

void SettlementItem::SetBackground(std::shared_ptr<const engine::Sprite> sprite) {
  if (engine::Image* image = bg.get()) image->set_sprite(std::move(sprite));
}

std::string SettlementItem::RankText(int rank, engine::Color other) {
  const std::string n = std::to_string(rank);
  switch (rank) {
    case 1: return engine::Tr("<size=50><color=#FEE40E>{0}st.</color></size>", {n});
    case 2: return engine::Tr("<size=50><color=#524EFC>{0}nd.</color></size>", {n});
    case 3: return engine::Tr("<size=50><color=#F07897>{0}rd.</color></size>", {n});
    default: break;
  }
  // Six hex digits and the terminator take 7 of the 8 bytes. Rank 4 in white becomes
  // "<size=40><color=#FFFFFF>4th.</color></size>".
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(other.r), Channel(other.g), Channel(other.b));
  return engine::Tr("<size=40><color=#{0}>{1}th.</color></size>", {hex, n});
}

void SettlementItem::SetValue(const Role& role, int exp, int gold) {
  if (engine::Text* t = text_gold.get()) t->set_text(std::to_string(gold));
  const bool dead = role.state == RoleState::Dead;
  Show(text_rank.get(), !dead);
  Show(img_die.get(), dead);
  if (engine::Text* t = text_rank.get(); t && !dead) t->set_text(RankText(role.Rank(), RankColor));
  if (engine::Text* t = text_name.get()) t->set_text(role.Name());
  if (engine::Text* t = text_peoplenum.get()) t->set_text("\u00D7" + std::to_string(role.Score()));
  if (engine::Text* t = text_level.get()) t->set_text(std::to_string(exp));

  const engine::Color c = CrowdColour(role.resID);
  const PlayerManager::RolePtr& self = PlayerManager::Instance().LocalPlayer();
  // Rows are matched by group name, not by object; with no local player no row counts as the
  // player's.
  const bool mine = self && role.groupName == self->groupName;
  // The player's row writes on its crowd colour: white, unless the colour is too light for it.
  const engine::Color ink = mine ? InkOn(c) : c;
  for (auto* text : {&text_name, &text_peoplenum, &text_level, &text_gold}) Paint(*text, ink);
  if (engine::Image* people = img_people.get()) people->set_color(ink);
  if (engine::Image* back = bg.get()) back->set_color(mine ? c : engine::Color::white());
}

}  // namespace game
