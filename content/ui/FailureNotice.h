#pragma once
// The window's last screen when the game cannot go on: the reason over everything, in words, since
// the interface that would otherwise tell the player may be what is broken.

#include <string>

namespace content {

// Shows `reason` in front of whatever is drawn; false when even this notice cannot be built.
bool ShowFailureNotice(const std::string& reason);

}  // namespace content
