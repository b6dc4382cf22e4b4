#pragma once
// Fills an object's stored fields from a JSON object by member name.
//
// A type describes its stored fields once, for reading and writing alike:
//   template <class Self, class Visitor>
//   static void StoredFields(Self& self, Visitor& visit) { visit("id", self.id); visit("rows", self.rows); }
// Members that name no field are ignored, a missing (or null) member leaves the field as it is, and a
// member of the wrong type is an error: a document that does not fit is not half-believed.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonError.h"

namespace engine {

class JsonReader {
 public:
  // False, with `error` set, when the text is not JSON, its top level is not an object, or a member
  // has the wrong type; `object` may then be partly filled and should be thrown away.
  template <class T>
  static bool Read(std::string_view text, T& object, JsonError& error) {
    JsonReader reader;
    if (reader.Begin(text)) T::StoredFields(object, reader);
    return reader.Finish(error);
  }

  void operator()(std::string_view name, int& value);
  void operator()(std::string_view name, float& value);
  void operator()(std::string_view name, double& value);
  void operator()(std::string_view name, bool& value);
  void operator()(std::string_view name, std::string& value);
  // An array of objects, each read into a fresh Row; the list is replaced when the member is present.
  template <class Row>
  void operator()(std::string_view name, std::vector<Row>& rows);

  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

 private:
  struct State;

  JsonReader();
  bool Begin(std::string_view text);
  bool Finish(JsonError& error) const;
  // The length of the named array, or nothing when it is absent or wrong (the error is recorded).
  std::optional<size_t> ArrayLength(std::string_view name);
  // Makes the element the current object; false (error recorded) when it is not an object.
  bool EnterElement(std::string_view name, size_t index);
  void LeaveElement();

  std::unique_ptr<State> state_;
};

template <class Row>
void JsonReader::operator()(std::string_view name, std::vector<Row>& rows) {
  std::optional<size_t> length = ArrayLength(name);
  if (!length) return;
  std::vector<Row> read;
  read.reserve(*length);
  for (size_t i = 0; i < *length; ++i) {
    if (!EnterElement(name, i)) return;
    Row& row = read.emplace_back();
    Row::StoredFields(row, *this);
    LeaveElement();
  }
  rows = std::move(read);
}

}  // namespace engine
