#pragma once
// How one skin looks: its colours, its head feature and its build. Skins differ in colour and in
// at least one shape, so crowds are told apart by more than colour.

#include <string_view>

#include "engine/math/Color.h"

namespace content {

enum class HeadFeature { ShortHair, LongHair, Cap, Beanie, TopHat, Helmet, Mohawk, Bun };

struct CharacterLook {
  engine::Color shirt;  // the crowd colour
  engine::Color trousers;
  engine::Color skin;
  engine::Color hair;  // also the hat's colour
  HeadFeature feature = HeadFeature::ShortHair;
  float build = 1;  // torso width factor, 0.85 (slim) .. 1.2 (stocky)
};

// The look of the skin whose template is "Charactor/<name>", in its crowd colour.
CharacterLook LookFor(std::string_view name, engine::Color crowdColor);

}  // namespace content
