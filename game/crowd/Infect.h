#pragma once
// How the conversion code sees the owner of a body: a crowd's leader, or one of its members.

#include <memory>

namespace game {

class Leader;
class LeaderMember;

class Infect {
 public:
  virtual ~Infect() = default;
  virtual bool IsLeader() const = 0;
  // The crowd the body belongs to; may be empty for a member between crowds.
  virtual game::Leader* Leader() const = 0;
  // The member record, empty for a leader.
  virtual std::shared_ptr<LeaderMember> Member() const = 0;
};

}  // namespace game
