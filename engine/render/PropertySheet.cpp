/*
 * Keeps the entries in one vector sorted by id, so a lookup is a binary search and a sheet lists
 * its values in id order. Set, Find and Remove rely on ids being ascending and unique, which Set
 * maintains.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>

namespace engine {

namespace {

auto Lower(std::vector<PropertySheet::Entry>& entries, int id) {
  return std::lower_bound(entries.begin(), entries.end(), id, [](const auto& e, int key) { return e.first < key; });
}

}  // namespace

void PropertySheet::Set(int id, PropertyValue value) {
  auto it = Lower(entries_, id);
  if (it != entries_.end() && it->first == id) {
    it->second = std::move(value);
  } else {
    // `it` is the first entry with a larger id, so 5 added to {2, 7} lands before 7. The shift
    // invalidates pointers that Find returned earlier.
    entries_.insert(it, {id, std::move(value)});
  }
}

const PropertyValue* PropertySheet::Find(int id) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id, [](const auto& e, int key) { return e.first < key; });
  return it != entries_.end() && it->first == id ? &it->second : nullptr;
}

bool PropertySheet::Remove(int id) {
  auto it = Lower(entries_, id);
  if (it == entries_.end() || it->first != id) return false;
  entries_.erase(it);
  return true;
}

}  // namespace engine
