#pragma once
// Holds the level and skin tables, each loaded from its document on first use and kept from then on.

#include <memory>

#include "game/app/SingletonMono.h"
#include "game/data/LevelConfig.h"
#include "game/data/SkinConfig.h"

namespace game {

class ConfigControl : public SingletonMono<ConfigControl> {
  THRONG_COMPONENT(ConfigControl)
 public:
  // The device folder overrides the shipped documents; shipped ones are not copied to the device.
  const LevelConfig& LevelConf();
  const SkinConfig& SkinConf();

 private:
  // Shared, so a copy of this component sees the same tables.
  std::shared_ptr<const LevelConfig> _levelconf;
  std::shared_ptr<const SkinConfig> _skinconf;
};

}  // namespace game
