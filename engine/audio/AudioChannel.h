#pragma once
// The two mixer channels every source plays through; each has its own volume.

namespace engine {

enum class AudioChannel { Music, Effects };

inline constexpr int kAudioChannelCount = 2;

}  // namespace engine
