#include "engine/text/MessageCatalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
// Offsets of the header's fields, in bytes: the layout gettext documents for revision 0.
constexpr size_t kRevision = 4, kCount = 8, kSourceTable = 12, kTranslationTable = 16, kHeaderSize = 28;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  bool Word(size_t offset, uint32_t& out) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
    out = swapped_ ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                   : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    return true;
  }

  // The string of table entry `index`: a length and an offset, the bytes followed by a NUL.
  bool String(uint32_t table, uint32_t index, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    size_t entry = size_t(table) + size_t(index) * 8;
    if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
    if (offset > bytes_.size() || bytes_.size() - offset <= length || bytes_[offset + length] != '\0') return false;
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// A plural entry holds its forms one after another, separated by NULs; the first is the singular.
std::string_view FirstForm(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto catalog = Parse(bytes, error);
  if (!catalog) error = file.string() + ": " + error;
  return catalog;
}

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes, std::string& error) {
  uint32_t magic = 0;
  if (bytes.size() < kHeaderSize || !Reader(bytes, false).Word(0, magic) ||
      (magic != kMagic && magic != kMagicSwapped)) {
    error = "not a compiled message catalogue";
    return std::nullopt;
  }
  Reader reader(bytes, magic == kMagicSwapped);
  uint32_t revision = 0, count = 0, sources = 0, translations = 0;
  reader.Word(kRevision, revision);
  reader.Word(kCount, count);
  reader.Word(kSourceTable, sources);
  reader.Word(kTranslationTable, translations);
  // Minor revisions only add what this reader does not use; a new major one may mean anything.
  if (revision >> 16 != 0) {
    error = "catalogue revision " + std::to_string(revision >> 16) + " is not supported";
    return std::nullopt;
  }
  // Each entry takes its two table rows after the header, so a count beyond that is damage, not a big file.
  if (count > (bytes.size() - kHeaderSize) / 16) {
    error = "damaged: more entries than the file can hold";
    return std::nullopt;
  }
  MessageCatalog catalog;
  catalog.entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view source, translation;
    if (!reader.String(sources, i, source) || !reader.String(translations, i, translation)) {
      error = "damaged: entry " + std::to_string(i) + " points outside the file";
      return std::nullopt;
    }
    // The entry with the empty source is the catalogue's header, not a text of the game.
    if (source.empty()) continue;
    catalog.entries_.emplace(FirstForm(source), FirstForm(translation));
  }
  return catalog;
}

const std::string* MessageCatalog::Find(std::string_view source) const {
  auto it = entries_.find(source);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
