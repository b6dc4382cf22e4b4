#pragma once
// What a competitor's record asks of the body that plays it in the arena: the crowd's leader control,
// which stands a floor above the roster and answers through this face.

#include <memory>

namespace engine {
class SceneObject;
}

namespace game {

class Role;

class RoleBody {
 public:
  virtual ~RoleBody() = default;

  virtual int MemberCount() const = 0;
  // Redraws what the rank shows (the crown over the first).
  virtual void ShowRank() = 0;
  // The child "hud", or nullptr.
  virtual engine::SceneObject* FindHud() = 0;

  // Idle and still until the fight, playing `role`.
  virtual void ReadyFor(const std::shared_ptr<Role>& role) = 0;
  virtual void Fight() = 0;
  // Hidden, its crowd released.
  virtual void Fall() = 0;
  virtual void Relive() = 0;
  // Still, where it stands, at the end of the match.
  virtual void Halt() = 0;
  // Its crowd released and the body destroyed.
  virtual void Remove() = 0;
};

}  // namespace game
