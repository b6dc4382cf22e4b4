// Any bytes read as a config table: the reader never crashes or throws, and whatever it accepts is
// written back as JSON that reads back to the very same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "game/data/LevelConfig.h"
#include "game/data/SkinConfig.h"

namespace {

template <class Table>
void RoundTrip(std::string_view text) {
  Table table;
  engine::JsonError error;
  if (!engine::JsonReader::Read(text, table, error)) {
    if (error.message.empty()) std::abort();  // every refusal says why
    return;
  }
  const std::string written = engine::JsonWriter::Write(table);
  Table again;
  if (!engine::JsonReader::Read(written, again, error)) std::abort();
  if (engine::JsonWriter::Write(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the table, so one corpus exercises both shapes of row.
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    RoundTrip<game::SkinConfig>(text);
  } else {
    RoundTrip<game::LevelConfig>(text);
  }
  return 0;
}
