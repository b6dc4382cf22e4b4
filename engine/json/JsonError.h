#pragma once
// Why a JSON document could not be read into an object: where in the text, or which member.

#include <cstddef>
#include <string>

namespace engine {

struct JsonError {
  size_t line = 0;      // 1-based position of a syntax error; 0 when the text is JSON but a member is wrong
  size_t column = 0;    // 1-based, in bytes from the start of the line
  std::string member;   // path of the wrong member ("dataMaps[3].exp"), empty for syntax errors
  std::string message;  // what is wrong, in words

  // "line 2, column 11: unexpected end of input; expected ']'" or "dataMaps[3].exp: expected an integer".
  std::string ToString() const;
};

}  // namespace engine
