#pragma once
// Named shader values (float, colour, vector, matrix, texture) keyed by property id: the storage
// behind materials and per-renderer property blocks.

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Texture.h"

namespace engine {

using PropertyValue = std::variant<float, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

class PropertySheet {
 public:
  using Entry = std::pair<int, PropertyValue>;

  // Replaces any value of that id, whatever its type.
  void Set(int id, PropertyValue value);
  const PropertyValue* Find(int id) const;
  template <class T>
  const T* FindAs(int id) const {
    const PropertyValue* v = Find(id);
    return v ? std::get_if<T>(v) : nullptr;
  }
  bool Remove(int id);
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // Sorted by id.
  const std::vector<Entry>& entries() const { return entries_; }
  bool operator==(const PropertySheet&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
