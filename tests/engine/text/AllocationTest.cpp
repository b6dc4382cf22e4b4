// Counts heap allocations so a test can show that laying the same text out again allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/text/TextEngine.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};

}  // namespace

// The replacements pair malloc with free themselves; GCC's check sees only the free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

TEST(TextAllocation, LayingOutTheSameRichTextAgainAllocatesNothing) {
  TextEngine engine(FontCatalog::Installed());
  TextSettings settings;
  settings.outline = settings.shadow = true;
  const char* text =
      "<size=50><color=#FEE40E>1st.</color></size> <b>Player</b> gathered <i>120</i> followers\nand won.";
  TextMesh mesh;
  for (bool bestFit : {false, true}) {
    settings.bestFit = bestFit;
    engine.Layout(text, settings, {300, 200}, mesh);
    allocations = 0;
    counting = true;
    engine.Layout(text, settings, {300, 200}, mesh);
    counting = false;
    EXPECT_EQ(allocations, 0u) << (bestFit ? "best fit" : "fixed size");
    EXPECT_FALSE(mesh.quads.empty());
  }
}

}  // namespace
