#include "app/HeapSettings.h"

#include <malloc.h>

namespace app {

namespace {
// Blocks from this size up get pages of their own, returned to the system when freed, bytes.
constexpr int kMapThreshold = 256 * 1024;
// Free space at the heap's top beyond this is returned at once, bytes.
constexpr int kTrimThreshold = 4 * 1024 * 1024;
}  // namespace

void UseSteadyHeap() {
  // By default glibc raises its map threshold to the size of every large mapped block freed (up to
  // 32 MB), and the trim threshold with it. Once a texture upload had raised it, the GL driver's
  // large per-frame blocks came from the heap and stayed resident after being freed: a windowed
  // match with a big crowd grew past 800 MB that way. Fixed thresholds keep them mapped.
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

void ReturnFreeHeap() { malloc_trim(0); }

}  // namespace app
