#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// nlohmann's message names the position and echoes the bytes last read, which may be anything
// (binary, broken UTF-8); keep only the reason and what was expected.
std::string SyntaxReason(const std::string& what) {
  std::string reason = what;
  if (reason.starts_with("[json.exception.")) {
    if (size_t close = reason.find("] "); close != std::string::npos) reason = reason.substr(close + 2);
  }
  if (reason.starts_with("parse error") || reason.starts_with("syntax error"))
    if (size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
  if (size_t echo = reason.find("; last read:"); echo != std::string::npos) {
    size_t expected = reason.find("; expected ", echo);
    reason = reason.substr(0, echo) + (expected == std::string::npos ? "" : reason.substr(expected));
  }
  return reason;
}

// Builds the document like the library's own parser, but every failure it reports (syntax, and a
// number too large for a double, which the library calls a range error) arrives here with the
// byte where it happened instead of escaping as an exception.
struct PositionedDom : nlohmann::detail::json_sax_dom_parser<json> {
  explicit PositionedDom(json& into) : json_sax_dom_parser(into, false) {}

  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& e) {
    if (failed) return false;
    failed = true;
    failedAt = position;
    reason = SyntaxReason(e.what());
    return false;
  }

  bool failed = false;
  size_t failedAt = 0;
  std::string reason;
};

void Locate(std::string_view text, size_t byte, JsonError& error) {
  size_t end = std::min(byte, text.size());
  size_t lastNewline = text.substr(0, end).rfind('\n');
  error.line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
  error.column = lastNewline == std::string_view::npos ? std::max<size_t>(end, 1) : end - lastNewline - 1;
  if (error.column == 0) error.column = 1;
}

}  // namespace

struct JsonReader::State {
  json document;
  std::vector<const json*> objects;  // the object being filled is the last
  std::vector<std::string> path;     // names of the enclosing elements, for error messages
  std::optional<JsonError> error;

  std::string PathTo(std::string_view name) const {
    std::string joined;
    for (const std::string& piece : path) joined += piece + ".";
    return joined.append(name);
  }

  void Wrong(std::string_view name, std::string message) {
    if (error) return;
    error = JsonError{0, 0, PathTo(name), std::move(message)};
  }

  // The member to read, or null when it is absent, null, or reading has already failed.
  const json* Member(std::string_view name) const {
    if (error || objects.empty()) return nullptr;
    const json& object = *objects.back();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
  }
};

JsonReader::JsonReader() : state_(std::make_unique<State>()) {}
JsonReader::~JsonReader() = default;

bool JsonReader::Begin(std::string_view text) {
  PositionedDom dom(state_->document);
  bool parsed = false;
  try {
    parsed = json::sax_parse(text, &dom);
  } catch (const json::exception& e) {
    // The library's own failures past the parser (none are known) still become this reader's error.
    dom.parse_error(text.size(), {}, e);
  }
  if (!parsed || dom.failed) {
    JsonError error;
    Locate(text, dom.failedAt, error);
    error.message = dom.reason.empty() ? "the text is not JSON" : dom.reason;
    state_->error = std::move(error);
    return false;
  }
  if (!state_->document.is_object()) {
    state_->error = JsonError{1, 1, {}, "the document is not a JSON object"};
    return false;
  }
  state_->objects.push_back(&state_->document);
  return true;
}

bool JsonReader::Finish(JsonError& error) const {
  if (!state_->error) return true;
  error = *state_->error;
  return false;
}

void JsonReader::operator()(std::string_view name, int& value) {
  const json* member = state_->Member(name);
  if (!member) return;
  double number = 0;
  if (member->is_number_integer() && !member->is_number_unsigned()) {
    number = static_cast<double>(member->get<int64_t>());
  } else if (member->is_number()) {
    number = member->get<double>();
  } else {
    return state_->Wrong(name, "expected an integer");
  }
  if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    return state_->Wrong(name, "expected an integer in the range of a 32-bit int");
  }
  value = static_cast<int>(number);
}

void JsonReader::operator()(std::string_view name, float& value) {
  double wide = value;
  (*this)(name, wide);
  value = static_cast<float>(wide);
}

void JsonReader::operator()(std::string_view name, double& value) {
  const json* member = state_->Member(name);
  if (!member) return;
  if (!member->is_number()) return state_->Wrong(name, "expected a number");
  value = member->get<double>();
}

void JsonReader::operator()(std::string_view name, bool& value) {
  const json* member = state_->Member(name);
  if (!member) return;
  if (!member->is_boolean()) return state_->Wrong(name, "expected true or false");
  value = member->get<bool>();
}

void JsonReader::operator()(std::string_view name, std::string& value) {
  const json* member = state_->Member(name);
  if (!member) return;
  if (!member->is_string()) return state_->Wrong(name, "expected a text");
  value = member->get<std::string>();
}

std::optional<size_t> JsonReader::ArrayLength(std::string_view name) {
  const json* member = state_->Member(name);
  if (!member) return std::nullopt;
  if (!member->is_array()) {
    state_->Wrong(name, "expected an array");
    return std::nullopt;
  }
  return member->size();
}

bool JsonReader::EnterElement(std::string_view name, size_t index) {
  const json* array = state_->Member(name);
  if (!array) return false;  // an earlier row went wrong: reading has stopped
  const json& element = (*array)[index];
  std::string piece = std::string(name) + "[" + std::to_string(index) + "]";
  if (!element.is_object()) {
    state_->Wrong(piece, "expected an object");
    return false;
  }
  state_->objects.push_back(&element);
  state_->path.push_back(std::move(piece));
  return true;
}

void JsonReader::LeaveElement() {
  state_->objects.pop_back();
  state_->path.pop_back();
}

}  // namespace engine
