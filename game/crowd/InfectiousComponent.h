#pragma once
// The conversion part of every leader and member body: registers for contact tests while enabled
// and resolves a contact with another body (who joins whom, who dies, who collects a piece).

#include "engine/core/Component.h"
#include "game/crowd/Infect.h"

namespace game {

class InfectiousComponent : public engine::Component {
  THRONG_COMPONENT(InfectiousComponent)
 public:
  int layer = 0;                             // the crowd's layer; bodies on one layer never pair
  engine::Handle<engine::Component> infect;  // the owner (an Infect); empty while pooled
  int flag = 0;                              // 1 marks a collectible skin piece
  float time = 0;                            // game clock of the last contact, start of the cooldown, s

  Infect* Owner() const { return dynamic_cast<Infect*>(infect.get()); }

  // Resolves one contact between this body and `hit`.
  void OnControllerColliderHit(InfectiousComponent& hit);
  void CollectSkin(InfectiousComponent& hit, game::Leader* hitLeader);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
