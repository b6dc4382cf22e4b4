#pragma once
// The fields of one component in an interface template file, as its reader sees them. Every read
// that fails (wrong type, unknown name, a missing sprite or node) is recorded with its place, and
// a template with any such error is not made.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct Sprite;

class TemplateFields {
 public:
  struct Impl;
  explicit TemplateFields(Impl& impl) : impl_(&impl) {}

  // Each leaves the value as it is when the field is absent.
  void Read(std::string_view name, float& value);
  void Read(std::string_view name, int& value);
  void Read(std::string_view name, size_t& value);
  void Read(std::string_view name, bool& value);
  void Read(std::string_view name, std::string& value);
  void Read(std::string_view name, Vector2& value);  // [x, y]
  void Read(std::string_view name, Vector4& value);  // [x, y, z, w]
  void Read(std::string_view name, Color& value);    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
  // A sprite by resource path ("UI/coin").
  void Read(std::string_view name, std::shared_ptr<const Sprite>& value);
  // Lists: ["a", "b"] and ["UI/coin", "UI/gem"].
  void Read(std::string_view name, std::vector<std::string>& values);
  void Read(std::string_view name, std::vector<std::shared_ptr<const Sprite>>& values);
  // A list of records ([{...}, {...}]): its length (0 when absent), then each record's fields in
  // turn. Storage that references bind into must not move after Each starts (size it first).
  size_t ListSize(std::string_view name);
  void Each(std::string_view name, const std::function<void(size_t index, TemplateFields& record)>& read);
  // A name out of a table of choices.
  template <class E>
  void ReadEnum(std::string_view name, E& value, std::initializer_list<std::pair<std::string_view, E>> choices) {
    std::string text;
    if (!ReadChoice(name, text)) return;
    for (const auto& [n, v] : choices) {
      if (n == text) {
        value = v;
        return;
      }
    }
    Fail(name, "'" + text + "' is not one of the choices");
  }
  // A node of the same template by path from the template's root ("Panel/Button"; "" is the root),
  // and its component T (or the node itself for SceneObject). Resolved once the tree is built.
  template <class T>
  void Reference(std::string_view name, Handle<T>& out) {
    Defer(name, [&out](SceneObject& node) -> bool {
      if constexpr (std::is_same_v<T, SceneObject>) {
        out = &node;
        return true;
      } else {
        T* c = node.GetComponent<T>();
        out = c;
        return c != nullptr;
      }
    });
  }

  // A list of such node paths (["Rows/First", "Rows/Second"]), into as many handles, in order.
  template <class T>
  void ReferenceList(std::string_view name, std::vector<Handle<T>>& out) {
    size_t count = 0;
    if (!ListSize(name, count)) return;
    out.assign(count, Handle<T>{});
    for (size_t i = 0; i < count; ++i) {
      DeferAt(name, i, [&out, i](SceneObject& node) -> bool {
        if constexpr (std::is_same_v<T, SceneObject>) {
          out[i] = &node;
          return true;
        } else {
          T* c = node.GetComponent<T>();
          out[i] = c;
          return c != nullptr;
        }
      });
    }
  }

  // Records an error at this field.
  void Fail(std::string_view field, std::string message);

 private:
  bool ReadChoice(std::string_view name, std::string& text);
  void Defer(std::string_view name, std::function<bool(SceneObject& node)> bind);
  // An array of node paths: its length, false (with an error when it is no such array) otherwise.
  bool ListSize(std::string_view name, size_t& count);
  void DeferAt(std::string_view name, size_t index, std::function<bool(SceneObject& node)> bind);
  Impl* impl_;
};

// Adds its component to the node and fills its fields.
using ComponentReader = std::function<void(SceneObject& node, TemplateFields& fields)>;

}  // namespace engine
