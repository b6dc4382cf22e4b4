/*
 * Turns host arguments into readable text by visiting the variant, with one overload for each type
 * it can hold, and joins a list with commas. Suffixes and quotes keep the types apart: a 32-bit 5
 * gives 5, a 64-bit 5 gives 5L, and the string 5 comes out in quotes.
 */
#include "engine/host/HostValue.h"

#include <sstream>

namespace engine {

std::string HostArgText(const HostArg& arg) {
  struct Writer {
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const {
      // A stream drops trailing zeros: 1.5 gives 1.5f, where to_string would give 1.500000.
      std::ostringstream out;
      out << v << "f";
      return out.str();
    }
    std::string operator()(const std::string& v) const {
      std::string text;
      text.reserve(v.size() + 2);
      text.push_back('"');
      text.append(v);
      text.push_back('"');
      return text;
    }
    std::string operator()(const std::vector<int64_t>& v) const {
      std::string text = "[";
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) text.push_back(',');
        text.append(std::to_string(v[i]));
      }
      text.push_back(']');
      return text;
    }
    // Object 7 of android.os.Bundle reads android.os.Bundle#7.
    std::string operator()(const HostObject& v) const { return v.className + "#" + std::to_string(v.id); }
  };
  return std::visit(Writer{}, arg);
}

std::string HostArgsText(const HostArgs& args) {
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) text.append(", ");
    text.append(HostArgText(args[i]));
  }
  return text;
}

}  // namespace engine
