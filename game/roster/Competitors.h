#pragma once
// Everyone playing a match, for the floors below the match that need to see them all (the bot
// choosing whom to chase); the match's roster answers.

#include <memory>
#include <vector>

#include "game/roster/Role.h"

namespace game {

class Competitors {
 public:
  using RolePtr = std::shared_ptr<Role>;

  virtual const RolePtr& LocalPlayer() = 0;
  virtual const std::vector<RolePtr>& Roles() const = 0;

 protected:
  ~Competitors() = default;
};

}  // namespace game
