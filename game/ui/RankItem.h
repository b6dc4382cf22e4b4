#pragma once
// One leaderboard row on the HUD: rank, name and crowd size in the competitor's crowd colour.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Role;

class RankItem : public engine::Component {
  THRONG_COMPONENT(RankItem)
 public:
  engine::Handle<engine::Text> text_ranknum;
  engine::Handle<engine::Text> text_playername;
  engine::Handle<engine::Text> text_peoplenum;
  engine::Handle<engine::Image> bg;
  engine::Handle<engine::Image> img_people;

  // The player's own row (`isself`) fills its background with the colour and writes in white (a
  // dark ink on the lightest colours); other rows colour their texts and icon on the template's
  // background.
  void SetValue(const Role& role, bool isself);

 private:
  std::optional<engine::Color> plainBackground;  // the template's, taken before the first fill
};

}  // namespace game
