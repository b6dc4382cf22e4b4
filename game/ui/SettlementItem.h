#pragma once
// One row of the settlement list: a competitor's rank (or the die icon), name, crowd size and the
// experience and gold of that rank, in the competitor's colour.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class Role;

class SettlementItem : public engine::Component {
  THRONG_COMPONENT(SettlementItem)
 public:
  engine::Handle<engine::Text> text_rank;
  engine::Handle<engine::Text> text_name;
  engine::Handle<engine::Text> text_peoplenum;
  engine::Handle<engine::Text> text_level;  // the experience reward
  engine::Handle<engine::Text> text_gold;
  engine::Handle<engine::Image> img_die;
  engine::Handle<engine::Image> bg;
  engine::Handle<engine::Image> img_people;

  // Colour of the rank text from rank 4 on, set by the panel before each fill.
  engine::Color RankColor = engine::Color::white();

  // The picture of `bg`; none, and writing does nothing, when `bg` is absent.
  std::shared_ptr<const engine::Sprite> Background() const;
  void SetBackground(std::shared_ptr<const engine::Sprite> sprite);

  void SetValue(const Role& role, int exp, int gold);

  // The rich text of a rank: gold, blue and pink for the podium, `other` (as RRGGBB) from 4th on.
  static std::string RankText(int rank, engine::Color other);
};

}  // namespace game
