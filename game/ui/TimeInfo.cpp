#include "game/ui/TimeInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/Text.h"
#include "game/match/GameScene.h"

namespace game {

void TimeInfo::TimeShow() {
  if (GameScene* match = GameScene::Current()) Show(match->RemainTime());
}

void TimeInfo::Show(float remain) {
  // The last frame of a match steps past its length; a negative time would print as "-1".
  float r = std::max(remain, 0.0f);
  if (engine::Text* clock = text_time.get()) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(r / 60), static_cast<int>(std::fmod(r, 60.0f)));
    clock->set_text(text);
  }
  bool counting = r <= countDown;
  if (engine::SceneObject* node = obj_countDown.get()) node->SetActive(counting);
  if (engine::Text* big = text_countDown.get(); big && counting) big->set_text(std::to_string(static_cast<int>(r)));
}

}  // namespace game
