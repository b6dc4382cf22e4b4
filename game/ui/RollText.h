#pragma once
// A number label that counts smoothly up or down to a new value (about 0.91 s a roll).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class RollText : public engine::Component {
  THRONG_COMPONENT(RollText)
 public:
  // Shows n at once; during a roll it replaces the target, and the roll goes on from its old start.
  void SetNumber(int n);
  // Rolls from the number shown now to n.
  void RollNumber(int n);
  int Number() const { return _targetNumber; }
  bool isPlaying() const { return _isPlaying; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(int n);

  int _currentNumber = 0;
  int _animatioNumber = 0;  // where the roll started
  int _targetNumber = 0;
  engine::Handle<engine::Text> _text;
  float _time = 0;  // roll progress, 0..1
  bool _isPlaying = false;
};

}  // namespace game
