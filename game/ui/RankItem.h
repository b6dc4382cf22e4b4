#pragma once
// One leaderboard row on the HUD: rank, name and crowd size in the competitor's crowd colour.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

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

  // The player's own row (`isself`) fills its background with the colour and writes in white;
  // other rows colour their texts and icon and keep their background.
  void SetValue(const Role& role, bool isself);
};

}  // namespace game
