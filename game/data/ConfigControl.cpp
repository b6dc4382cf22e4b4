/*
 * Loads a config table at the first request for it and hands out references to that one held copy.
 */
#include "game/data/ConfigControl.h"

namespace game {

namespace {

template <class Table>
const Table& LoadOnce(std::shared_ptr<const Table>& held) {
  if (!held) {
    Table::SetAutoWriteSingle(false);
    held = std::make_shared<const Table>(Table::LoadArchiveJson());
  }
  // The pointer is not replaced once set, so later calls return the same table.
  return *held;
}

}  // namespace

const LevelConfig& ConfigControl::LevelConf() { return LoadOnce(_levelconf); }
const SkinConfig& ConfigControl::SkinConf() { return LoadOnce(_skinconf); }

}  // namespace game
