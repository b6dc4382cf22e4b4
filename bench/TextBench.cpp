#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

// About a thousand glyphs of the interface's kind of rich text: ranks, names, scores, colours.
std::string RichParagraph() {
  std::string text;
  for (int i = 1; text.size() < 2900; ++i) {
    text += "<size=40><color=#FEE40E>" + std::to_string(i) + "th.</color></size> <b>Player " + std::to_string(i) +
            "</b> gathered <i>" + std::to_string(i * 37) + "</i> followers and <color=#524EFC>won</color> gold. ";
  }
  return text;
}

// Lays the same paragraph out again and again, as a label does when its box changes: parsing,
// fallback, cached shaping, wrapping and quads, in buffers that are reused.
void BM_TextShape(benchmark::State& state) {
  const std::string text = RichParagraph();
  TextSettings settings;
  settings.fontSize = 24;
  TextMesh mesh;
  LayoutText(text, settings, {900, 4000}, mesh);
  size_t glyphs = mesh.quads.size();
  for (auto _ : state) {
    LayoutText(text, settings, {900, 4000}, mesh);
    benchmark::DoNotOptimize(mesh.quads.data());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
  // Seconds per glyph: "75n" reads as 75 ns.
  state.counters["per_glyph"] = benchmark::Counter(
      static_cast<double>(glyphs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextShape);

}  // namespace
