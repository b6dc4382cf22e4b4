#pragma once
// Writes an object's stored fields (see JsonReader.h) as one compact JSON object, in declaration order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
 public:
  template <class T>
  static std::string Write(const T& object) {
    JsonWriter writer;
    T::StoredFields(object, writer);
    return writer.Finish();
  }

  void operator()(std::string_view name, const int& value);
  // Floats are written with the fewest digits that read back to the same float (0.1f as 0.1).
  void operator()(std::string_view name, const float& value);
  void operator()(std::string_view name, const double& value);
  void operator()(std::string_view name, const bool& value);
  // Bytes that are not UTF-8 are replaced, so the output is always valid JSON.
  void operator()(std::string_view name, const std::string& value);
  template <class Row>
  void operator()(std::string_view name, const std::vector<Row>& rows) {
    BeginArray(name);
    for (const Row& row : rows) {
      BeginElement();
      Row::StoredFields(row, *this);
      EndElement();
    }
    EndArray();
  }

  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

 private:
  struct State;

  JsonWriter();
  std::string Finish() const;
  void BeginArray(std::string_view name);
  void BeginElement();
  void EndElement();
  void EndArray();

  std::unique_ptr<State> state_;
};

}  // namespace engine
