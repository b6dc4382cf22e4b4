#pragma once
// Base of every crowd owner: owns its members (newest first), gives them its layer and skin,
// and shows a crown over the first-ranked competitor's leader and its shape marker in colour-blind mode.

#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/app/NodeStock.h"
#include "game/crowd/LeaderMember.h"

namespace game {

class Role;

class Leader : public engine::Component {
 public:
  bool vibrator = false;  // this crowd's contacts vibrate and play the contact sound
  engine::Color color;    // crowd colour for effects
  int resID = 0;          // skin the members wear

  // Crowd strength in contacts: the member count (neutral people override it).
  virtual int Ability() const { return Count(); }
  int Count() const { return static_cast<int>(roles.size()); }

  // Readies every crowd's lists for `members` more members at once (before a match).
  static void ReserveMembers(size_t members);

  // Adopts a member, after `near` when that is one of ours, else at the front.
  void AddRole(const MemberPtr& role, const MemberPtr& near = nullptr);
  void RemoveRole(const MemberPtr& role);
  bool Contains(const LeaderMember* role) const { return dic.contains(role); }
  // Newest first; the callback may remove the member it is given. A template: crowds walk their
  // members every frame, and the call through a std::function was a visible share of it.
  template <class Callback>
  void Foreach(Callback&& callback) {
    for (auto it = roles.begin(); it != roles.end();) {
      auto next = std::next(it);
      MemberPtr member = *it;  // kept alive even if the callback removes it
      callback(member);
      it = next;
    }
  }
  // Releases every member's body and empties the crowd.
  void Destroy();
  MemberPtr AddMemberAtPos(engine::Vector3 pos, engine::Quaternion rotate);

  // For `seconds` of game clock from now no crowd takes this one's members or kills its leader (a
  // fresh start's grace), shown by a shield round the leader; 0 or less lifts it.
  void Protect(float seconds);
  bool Protected() const;

  void Init(const std::shared_ptr<Role>& role);
  void OnRankChg();
  std::shared_ptr<Role> role() const { return _role.lock(); }

 protected:
  Leader() = default;
  // A copy is a new crowd: settings carry over, members and crown do not.
  Leader(const Leader& other);
  void OnEnable() override;
  // Takes the shield away once the protection is over; the owner calls it every frame.
  void UpdateProtection();

 private:
  void ShowCrown(bool show);
  void AttachMarker(const Role& role);

  using MemberList = std::list<MemberPtr>;
  using MemberIndex = std::unordered_map<const LeaderMember*, MemberList::iterator>;
  MemberList roles;
  MemberIndex dic;
  // Shared by every crowd: a member converted leaves one crowd's list for another's.
  static inline ListStock<MemberPtr> spareMembers;
  static inline NodeStock<MemberIndex> spareIndex;
  engine::Handle<engine::SceneObject> _crown;
  engine::Handle<engine::SceneObject> _marker;
  engine::Handle<engine::SceneObject> _shield;
  double protectedUntil = -1;  // game clock, s
  std::weak_ptr<Role> _role;   // the roster owns the record
};

}  // namespace game
