#pragma once
// The lookup every table shares: a linear search in row order, the first match winning.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

template <class Row, class KeyOf>
std::optional<Row> FindRow(const std::vector<Row>& rows, int key, KeyOf keyOf) {
  for (const Row& row : rows) {
    if (keyOf(row) == key) return row;
  }
  engine::Log::Warning("data", "没有找到id =" + std::to_string(key) + " 的识别配置 ");
  return std::nullopt;
}

}  // namespace game
