#pragma once
// Measurements of a clip, since no test can listen: how loud, whether it clips, whether its ends
// and its loop seam are free of clicks.

namespace engine {
class AudioClip;
}

namespace content {

struct SoundLevels {
  float peak = 0;         // largest |sample|, full scale 1
  float rms = 0;          // over the whole clip
  float loudestRms = 0;   // over its loudest 100 ms, close to how loud it sounds
  float offset = 0;       // mean sample (DC), largest of the channels
  float firstSample = 0;  // largest |sample| of the first frame
  float lastSample = 0;   // largest |sample| of the last frame
  // Played as a loop: the jump from the last frame to the first.
  float seamStep = 0;
  float seconds = 0;

  static SoundLevels Measure(const engine::AudioClip& clip);
};

}  // namespace content
