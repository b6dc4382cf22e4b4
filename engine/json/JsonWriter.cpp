/*
 * Builds an ordered JSON tree in memory and prints it once at the end. A stack of pointers tracks
 * the container being filled: named values go into the last one, while arrays and their elements
 * push on entry and pop on exit. Begins and ends must therefore pair up.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::ordered_json;

struct JsonWriter::State {
  ordered_json root = ordered_json::object();
  std::vector<ordered_json*> open{&root};  // the object or array being written is the last

  // Creates the member if absent, so a repeated name overwrites the earlier value.
  ordered_json& Member(std::string_view name) { return (*open.back())[std::string(name)]; }
};

JsonWriter::JsonWriter() : state_(std::make_unique<State>()) {}
JsonWriter::~JsonWriter() = default;

std::string JsonWriter::Finish() const {
  // Indent -1 keeps the output on one line; the default error handler would throw on broken UTF-8.
  return state_->root.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void JsonWriter::operator()(std::string_view name, const int& value) { state_->Member(name) = value; }

void JsonWriter::operator()(std::string_view name, const float& value) {
  if (!std::isfinite(value)) {
    state_->Member(name) = nullptr;  // JSON has no infinities; null reads back as "leave the default"
    return;
  }
  // The shortest decimal that names this float, widened: a plain cast would print 0.1f as 0.10000000149011612.
  char digits[32];
  // One byte is held back for the terminator that strtod needs.
  auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
  *end = '\0';
  state_->Member(name) = std::strtod(digits, nullptr);
}

void JsonWriter::operator()(std::string_view name, const double& value) {
  if (std::isfinite(value)) {
    state_->Member(name) = value;
  } else {
    state_->Member(name) = nullptr;
  }
}

void JsonWriter::operator()(std::string_view name, const bool& value) { state_->Member(name) = value; }

void JsonWriter::operator()(std::string_view name, const std::string& value) { state_->Member(name) = value; }

void JsonWriter::BeginArray(std::string_view name) {
  ordered_json& array = state_->Member(name) = ordered_json::array();
  state_->open.push_back(&array);
}

void JsonWriter::BeginElement() {
  ordered_json& array = *state_->open.back();
  array.push_back(ordered_json::object());
  // The next push_back may move this element, so EndElement must drop the pointer first.
  state_->open.push_back(&array.back());
}

void JsonWriter::EndElement() { state_->open.pop_back(); }
void JsonWriter::EndArray() { state_->open.pop_back(); }

}  // namespace engine
