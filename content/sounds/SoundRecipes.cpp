/*
 * Renders each sound from scratch by adding notes and noise bursts into a buffer sized in seconds,
 * then passes it through Finish for its loudness. Gains inside a recipe therefore only balance its
 * layers against each other; how loud the sound ends up comes from its level constant. The effects
 * are mono, a fraction of a second to a second and a half long, while the match music is a stereo
 * loop built bar by bar. The recipes share no state and can be called in any order.
 */
#include "content/sounds/SoundRecipes.h"

#include <array>
#include <cmath>

namespace content {

namespace {

constexpr int kEffectRate = 44100;
// The lower rate keeps the long stereo loop smaller: 32 s at two channels is 2,048,000 samples,
// against 2,822,400 at the effect rate. It can carry frequencies up to 16 kHz, so the hat's 12 kHz
// low-pass still fits below that limit.
constexpr int kMusicRate = 32000;
// Loudness of the loudest 100 ms of each sound (RMS, full scale 1), and the ceiling no sample
// may pass. Sounds heard many times a second sit lower, the rewards higher; the music sits
// under all of them.
constexpr float kPeakCeiling = 0.89f;
constexpr float kClickLevel = 0.10f;
constexpr float kPopLevel = 0.09f;
constexpr float kPunchLevel = 0.16f;
constexpr float kCoinLevel = 0.12f;
constexpr float kLevelUpLevel = 0.13f;
constexpr float kTickLevel = 0.08f;
constexpr float kFanfareLevel = 0.14f;
constexpr float kMusicLevel = 0.075f;
// Steps come several a second under everything else: the quietest effect, below the pops.
constexpr float kFootstepLevel = 0.072f;

// Equal temperament around A4: note 69 gives 440 Hz, and each 12 notes up double it, so 81 gives
// 880 and 60 about 261.6. The argument is a float, so the division by 12 keeps its fraction.
float Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12); }

// The last step of each recipe, run once all layers are in: anything added afterwards would escape
// both the level and the ceiling.
SoundBuffer Finish(SoundBuffer buffer, float level) {
  // The offset goes first, because a constant shift would count towards the measured loudness and
  // use up room below the ceiling.
  buffer.RemoveOffset();
  buffer.Level(level, kPeakCeiling);
  return buffer;
}

}  // namespace

SoundBuffer SoundRecipes::Click() {
  SoundBuffer b(kEffectRate, 1, 0.075f);
  b.Add(Note{
      .length = 0.06f, .frequency = 1800, .frequencyEnd = 900, .attack = 0.0015f, .decay = 0.012f, .release = 0.012f});
  // A softer body under the falling tone. At 70 ms it is the longest layer, and the 75 ms buffer
  // is sized to hold it; lengthen one and the other must follow.
  b.Add(Note{.length = 0.07f,
             .frequency = 600,
             .wave = Wave::Triangle,
             .gain = 0.6f,
             .attack = 0.002f,
             .decay = 0.02f,
             .release = 0.02f});
  b.Add(NoiseBurst{
      .length = 0.012f, .gain = 0.3f, .attack = 0.0005f, .release = 0.008f, .lowPass = 6000, .highPass = 1500});
  return Finish(b, kClickLevel);
}

SoundBuffer SoundRecipes::ContactPop() {
  SoundBuffer b(kEffectRate, 1, 0.11f);
  // A rising "bloop": the glide upward reads as something being picked up.
  b.Add(
      Note{.length = 0.1f, .frequency = 320, .frequencyEnd = 820, .attack = 0.003f, .decay = 0.035f, .release = 0.03f});
  // An octave above the main glide at both ends (640 is twice 320, 1640 twice 820), so the two
  // blend into one brighter tone instead of sounding like a chord.
  b.Add(Note{.length = 0.1f,
             .frequency = 640,
             .frequencyEnd = 1640,
             .gain = 0.25f,
             .attack = 0.003f,
             .decay = 0.03f,
             .release = 0.03f});
  return Finish(b, kPopLevel);
}

SoundBuffer SoundRecipes::KillPunch() {
  SoundBuffer b(kEffectRate, 1, 0.5f);
  // The body of the blow: a fast drop from 150 to 42 Hz, with the short noise burst below
  // supplying the impact at the same instant.
  b.Add(
      Note{.length = 0.35f, .frequency = 150, .frequencyEnd = 42, .attack = 0.002f, .decay = 0.09f, .release = 0.08f});
  b.Add(NoiseBurst{.length = 0.08f,
                   .gain = 0.6f,
                   .attack = 0.001f,
                   .decay = 0.025f,
                   .release = 0.03f,
                   .lowPass = 3500,
                   .highPass = 200});
  // A bright chime on top tells a win from a hit.
  b.Add(Note{.start = 0.04f,
             .length = 0.35f,
             .frequency = Hz(88),
             .wave = Wave::Triangle,
             .gain = 0.25f,
             .attack = 0.003f,
             .decay = 0.12f,
             .release = 0.08f});
  // Seven semitones above the first chime note and 50 ms later, so the chime rises. It ends last,
  // at 0.09 + 0.4 = 0.49 s, which sets the 0.5 s buffer.
  b.Add(Note{.start = 0.09f,
             .length = 0.4f,
             .frequency = Hz(95),
             .wave = Wave::Triangle,
             .gain = 0.18f,
             .attack = 0.003f,
             .decay = 0.12f,
             .release = 0.1f});
  return Finish(b, kPunchLevel);
}

SoundBuffer SoundRecipes::Coin() {
  SoundBuffer b(kEffectRate, 1, 0.45f);
  b.Add(Note{
      .length = 0.09f, .frequency = Hz(83), .wave = Wave::Square, .gain = 0.5f, .attack = 0.002f, .release = 0.015f});
  // The second, longer note is five semitones up and enters 10 ms before the first one ends, so no
  // gap opens between them.
  b.Add(Note{.start = 0.08f,
             .length = 0.36f,
             .frequency = Hz(88),
             .wave = Wave::Square,
             .gain = 0.5f,
             .attack = 0.002f,
             .decay = 0.12f,
             .release = 0.06f});
  // An octave below the ringing note and timed exactly with it, giving the thin square wave some
  // weight.
  b.Add(Note{.start = 0.08f,
             .length = 0.36f,
             .frequency = Hz(76),
             .gain = 0.3f,
             .attack = 0.002f,
             .decay = 0.12f,
             .release = 0.06f});
  return Finish(b, kCoinLevel);
}

SoundBuffer SoundRecipes::Footstep() {
  SoundBuffer b(kEffectRate, 1, 0.09f);
  // A dull scuff of filtered noise over a low thud: a sole on asphalt, not a click.
  b.Add(NoiseBurst{.length = 0.07f,
                   .gain = 0.8f,
                   .attack = 0.002f,
                   .decay = 0.02f,
                   .release = 0.035f,
                   .lowPass = 1400,
                   .highPass = 120});
  b.Add(Note{.length = 0.06f,
             .frequency = 95,
             .frequencyEnd = 60,
             .gain = 0.5f,
             .attack = 0.002f,
             .decay = 0.02f,
             .release = 0.03f});
  return Finish(b, kFootstepLevel);
}

// Climbs a C major chord, one note every 90 ms. The first three notes last 0.2 s and overlap the
// next; the last starts at 0.27 s and is held for 0.62 s with vibrato, ending at 0.89 s inside the
// 0.95 s buffer. Another note in the array would need a longer buffer.
SoundBuffer SoundRecipes::LevelUp() {
  SoundBuffer b(kEffectRate, 1, 0.95f);
  const std::array<float, 4> arpeggio = {72, 76, 79, 84};
  for (size_t i = 0; i < arpeggio.size(); ++i) {
    const bool last = i + 1 == arpeggio.size();
    const float start = 0.09f * static_cast<float>(i);
    const float length = last ? 0.62f : 0.2f;
    const float decay = last ? 0.3f : 0.1f;
    b.Add(Note{.start = start,
               .length = length,
               .frequency = Hz(arpeggio[i]),
               .wave = Wave::Triangle,
               .gain = 0.5f,
               .attack = 0.004f,
               .decay = decay,
               .release = 0.06f,
               .vibratoDepth = last ? 0.006f : 0});
    // The same note as a quiet square wave that decays in 60% of the time, so it brightens the
    // attack and then leaves the triangle to ring.
    b.Add(Note{.start = start,
               .length = length,
               .frequency = Hz(arpeggio[i]),
               .wave = Wave::Square,
               .gain = 0.15f,
               .attack = 0.004f,
               .decay = decay * 0.6f,
               .release = 0.06f});
  }
  // A faint sparkle an octave above the top note, entering 30 ms after it.
  b.Add(Note{.start = 0.3f,
             .length = 0.3f,
             .frequency = Hz(96),
             .gain = 0.1f,
             .attack = 0.003f,
             .decay = 0.08f,
             .release = 0.08f});
  return Finish(b, kLevelUpLevel);
}

SoundBuffer SoundRecipes::WheelTick() {
  SoundBuffer b(kEffectRate, 1, 0.035f);
  b.Add(Note{.length = 0.03f, .frequency = 2600, .gain = 0.8f, .attack = 0.0008f, .decay = 0.006f, .release = 0.008f});
  b.Add(NoiseBurst{
      .length = 0.01f, .gain = 0.3f, .attack = 0.0005f, .release = 0.006f, .lowPass = 9000, .highPass = 2000});
  return Finish(b, kTickLevel);
}

SoundBuffer SoundRecipes::RewardFanfare() {
  SoundBuffer b(kEffectRate, 1, 1.5f);
  // Two short pickup notes on G. Each lasts 0.15 s but they start 0.16 s apart, and that 10 ms gap
  // lets the repeated pitch be heard as two strokes.
  for (float start : {0.0f, 0.16f}) {
    b.Add(Note{.start = start,
               .length = 0.15f,
               .frequency = Hz(67),
               .wave = Wave::Saw,
               .gain = 0.35f,
               .attack = 0.01f,
               .release = 0.04f});
  }
  // The held C major chord the pickups lead to. Only the bass note, 48, is below 60 and gets the
  // higher gain. The chord ends at 0.34 + 1.12 = 1.46 s, just inside the buffer.
  for (float note : {48.0f, 72.0f, 76.0f, 79.0f}) {
    b.Add(Note{.start = 0.34f,
               .length = 1.12f,
               .frequency = Hz(note),
               .wave = Wave::Saw,
               .gain = note < 60 ? 0.4f : 0.3f,
               .attack = 0.02f,
               .decay = 0.8f,
               .release = 0.3f,
               .vibratoDepth = 0.004f});
  }
  b.Add(Note{.start = 0.36f,
             .length = 0.3f,
             .frequency = Hz(96),
             .wave = Wave::Triangle,
             .gain = 0.12f,
             .attack = 0.002f,
             .decay = 0.08f,
             .release = 0.08f});
  b.Add(Note{.start = 0.44f,
             .length = 0.3f,
             .frequency = Hz(100),
             .wave = Wave::Triangle,
             .gain = 0.1f,
             .attack = 0.002f,
             .decay = 0.08f,
             .release = 0.08f});
  return Finish(b, kFanfareLevel);
}

// Layers enter in stages: pad and bass from the first bar, arpeggio and hats from the third, drum
// and tune from the fifth. Bars are counted from zero throughout, in the loops and in the tune's
// table alike.
SoundBuffer SoundRecipes::MatchMusic() {
  // At 90 beats a minute a beat is 0.667 s, a bar 2.667 s and the twelve bars 32 s. Every start
  // time below derives from these, so a new tempo moves the whole piece, but note lengths given in
  // plain seconds stay as they are.
  const float beat = 60 / kMusicTempo;
  const float bar = 4 * beat;
  const float length = bar * kMusicBars;
  SoundBuffer b(kMusicRate, 2, length);
  // Anything that would ring past the end comes back in at the start, as it will when it loops.
  b.set_circular(true);
  // I - vi - IV - V in C, three times round.
  const std::array<std::array<float, 3>, 4> chords = {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  for (int k = 0; k < kMusicBars; ++k) {
    // The four chords repeat, so the bar count has to stay a multiple of four for the loop to end
    // on V and lead back into I.
    const auto& chord = chords[static_cast<size_t>(k % 4)];
    const float at = bar * static_cast<float>(k);
    const bool lastBar = k + 1 == kMusicBars;
    // The pad overlaps into the next bar for a legato change; the last chord breathes out by the
    // end so the phrase starts again from silence.
    for (float tone : chord) {
      // Each pad tone is played twice, 0.15% flat on the left and 0.15% sharp on the right. At
      // 261.6 Hz the pair lies about 0.8 Hz apart, a slow shimmer that widens the sound.
      for (float detune : {-0.0015f, 0.0015f}) {
        b.Add(Note{.start = at,
                   .length = lastBar ? bar : bar + 0.5f,
                   .frequency = Hz(tone) * (1 + detune),
                   .gain = 0.11f,
                   .attack = 0.6f,
                   .release = lastBar ? 1.4f : 0.8f,
                   .pan = detune < 0 ? -0.45f : 0.45f});
      }
    }
    // The chord's root two octaves down, on the first and third beats, with a quieter copy one
    // octave down. At 1.2 s each note stops before the next, 1.333 s later.
    for (int half = 0; half < 2; ++half) {
      const float start = at + 2 * beat * static_cast<float>(half);
      b.Add(Note{.start = start,
                 .length = 1.2f,
                 .frequency = Hz(chord[0] - 24),
                 .gain = 0.34f,
                 .attack = 0.01f,
                 .decay = 0.6f,
                 .release = 0.15f});
      b.Add(Note{.start = start,
                 .length = 1.2f,
                 .frequency = Hz(chord[0] - 12),
                 .gain = 0.08f,
                 .attack = 0.01f,
                 .decay = 0.4f,
                 .release = 0.15f});
    }
    if (k >= 2) {
      // Indices into the chord, one per half beat, played an octave up. In the third bar, over
      // {53, 57, 60}, they give 65, 69, 72, 69, 65, 72, 69, 72.
      const std::array<int, 8> pattern = {0, 1, 2, 1, 0, 2, 1, 2};
      for (size_t i = 0; i < pattern.size(); ++i) {
        const float start = at + beat / 2 * static_cast<float>(i);
        b.Add(Note{.start = start,
                   .length = 0.32f,
                   .frequency = Hz(chord[static_cast<size_t>(pattern[i])] + 12),
                   .wave = Wave::Triangle,
                   .gain = 0.09f,
                   .attack = 0.004f,
                   .decay = 0.18f,
                   .release = 0.05f,
                   .pan = i % 2 ? 0.3f : -0.3f});
        // Soft off-beat hat.
        if (i % 2) {
          NoiseBurst hat{.start = start,
                         .length = 0.05f,
                         .gain = 0.07f,
                         .decay = 0.015f,
                         .release = 0.02f,
                         .lowPass = 12000,
                         .highPass = 6000};
          b.Add(hat);
        }
      }
    }
    if (k >= 4) {
      // A low drum, its pitch falling from 110 to 45 Hz, on the same two beats as the bass.
      for (int half = 0; half < 2; ++half) {
        b.Add(Note{.start = at + 2 * beat * static_cast<float>(half),
                   .length = 0.18f,
                   .frequency = 110,
                   .frequencyEnd = 45,
                   .gain = 0.32f,
                   .attack = 0.002f,
                   .decay = 0.05f,
                   .release = 0.05f});
      }
    }
  }
  // The tune over the last eight bars: (bar, beat, note, beats).
  struct Tone {
    int bar;
    float beat, note, beats;
  };
  // Row {5, 2, 72, 2} starts at 5 bars + 2 beats = 14.67 s and is held for 95% of two beats, 1.27
  // s. The last row stops at about 31.6 s, so the tune itself never wraps round into the quiet
  // opening.
  const Tone tune[] = {
      {4, 0, 76, 1},  {4, 1, 79, 1},  {4, 2, 81, 2},  {5, 0, 79, 1},  {5, 1, 76, 1},  {5, 2, 72, 2},
      {6, 0, 77, 1},  {6, 1, 76, 1},  {6, 2, 72, 1},  {6, 3, 74, 1},  {7, 0, 74, 3},  {8, 0, 76, 1},
      {8, 1, 79, 1},  {8, 2, 84, 2},  {9, 0, 81, 1},  {9, 1, 79, 1},  {9, 2, 76, 2},  {10, 0, 77, 1},
      {10, 1, 81, 1}, {10, 2, 79, 1}, {10, 3, 77, 1}, {11, 0, 76, 1}, {11, 1, 74, 1}, {11, 2, 74, 1.5f},
  };
  for (const Tone& t : tune) {
    const float start = bar * static_cast<float>(t.bar) + beat * t.beat;
    // The missing 5% separates neighbouring notes; without it the two 74s in the last bar would
    // run into each other.
    const float span = beat * t.beats * 0.95f;
    b.Add(Note{.start = start,
               .length = span,
               .frequency = Hz(t.note),
               .gain = 0.15f,
               .attack = 0.01f,
               .decay = 0.6f,
               .release = 0.1f,
               .pan = 0.1f,
               .vibratoDepth = 0.004f});
    // A quiet triangle doubling without vibrato, which adds overtones to the lead and fades
    // sooner.
    b.Add(Note{.start = start,
               .length = span,
               .frequency = Hz(t.note),
               .wave = Wave::Triangle,
               .gain = 0.06f,
               .attack = 0.01f,
               .decay = 0.4f,
               .release = 0.1f,
               .pan = 0.1f});
  }
  return Finish(b, kMusicLevel);
}

}  // namespace content
