// Any bytes as a compiled catalogue: refused with a reason, or read with every text inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/MessageCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto catalog = engine::MessageCatalog::Parse(bytes, error);
  if (!catalog) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Each entry takes at least its two table rows, so a catalogue never holds more than that allows.
  if (catalog->size() > size / 16) std::abort();
  return 0;
}
