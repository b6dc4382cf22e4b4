#pragma once
// Registers a body template for every row of the resource table ("Charactor/<name>"): the model
// in the row's colour with everything a crowd body needs.

#include <vector>

namespace game {
struct ResInfo;
}

namespace content {

void RegisterCharacterTemplates(const std::vector<game::ResInfo>& resources);

}  // namespace content
