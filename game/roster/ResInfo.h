#pragma once
// One row of the resource table: a body template and the crowd colour of those who wear it.

#include <string>

#include "engine/math/Color.h"

namespace game {

struct ResInfo {
  int id = 0;        // resource id, unique in the table and never 0 for a crowd
  std::string path;  // resource path of the body template
  engine::Color color;
};

}  // namespace game
