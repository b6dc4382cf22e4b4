#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

// GCC pairs the inlined new and delete expressions of this file with malloc and free and warns of a
// mismatch that is none: both operators below are replaced together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of this test program is counted, so a test can see that a stretch of code made none.
// The replacements pair malloc with free on purpose; GCC at -O1 (the sanitizer build) sees the
// inlined free under operator delete and takes it for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class AllocationTest : public testing_support::UiFixture {};

TEST_F(AllocationTest, AStillPanelAllocatesNothingPerFrame) {
  engine::SceneObject* panel = Element("panel", root, {800, 1600});
  panel->AddComponent<engine::VerticalLayoutGroup>();
  ImageOn(panel, MakeSprite({64, 64}, {16, 16, 16, 16}));
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject* row = Element("row", panel, {700, 60});
    ImageOn(Element("icon", row, {48, 48}));
    Element("label", row, {400, 48})->AddComponent<engine::Text>()->set_text("Label");
  }
  for (int i = 0; i < 3; ++i) {  // the first frames size the buffers
    engine::CanvasSystem::Prepare();
    engine::CanvasSystem::Raycast({270, 480});
  }
  long before = allocations.load();
  for (int i = 0; i < 10; ++i) {
    engine::CanvasSystem::Prepare();
    engine::CanvasSystem::Raycast({270, 480});
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
