/*
 * Turns a loosely typed argument into text by trying one exact stored type after another; a type
 * outside the list, such as unsigned, gives an empty string.
 */
#include "game/app/ArgList.h"

#include <cstdint>
#include <sstream>

namespace game {

namespace {
// Streaming keeps floating-point text short: 2.5f gives "2.5", where std::to_string would give
// "2.500000".
template <class T>
std::string Decimal(T number) {
  std::ostringstream out;
  out << number;
  return out.str();
}
}  // namespace

std::string ArgText(const std::any& value) {
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
  if (const auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
  if (const auto* f = std::any_cast<float>(&value)) return Decimal(*f);
  if (const auto* d = std::any_cast<double>(&value)) return Decimal(*d);
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
  return {};
}

}  // namespace game
