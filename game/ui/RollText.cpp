/*
 * Drives a number label by linear interpolation. A roll request stores start and target, then the
 * per-frame update advances the progress and rewrites the text, until the exact target is shown
 * and updates go idle.
 */
#include "game/ui/RollText.h"

#include <string>

#include "engine/core/Time.h"

namespace game {

namespace {
constexpr float kRollRate = 1.1f;  // progress per second
}

void RollText::Awake() { _text = GetComponent<engine::Text>(); }

void RollText::SetNumber(int n) {
  _currentNumber = _targetNumber = n;
  Show(n);
}

void RollText::RollNumber(int n) {
  _animatioNumber = _currentNumber;
  _targetNumber = n;
  _time = 0;
  _isPlaying = true;
}

void RollText::Update() {
  if (!_isPlaying) return;
  if (_time < 1) {
    _currentNumber =
        static_cast<int>((1 - _time) * static_cast<float>(_animatioNumber) + _time * static_cast<float>(_targetNumber));
    // Progress moves after the value is computed, so the first frame still shows the start; a roll
    // from 0 to 100 shows 50 at progress 0.5.
    _time += engine::Time::deltaTime() * kRollRate;
  } else {
    _currentNumber = _targetNumber;
    _isPlaying = false;
  }
  Show(_currentNumber);
}

void RollText::Show(int n) {
  if (engine::Text* text = _text.get()) text->set_text(std::to_string(n));
}

}  // namespace game
