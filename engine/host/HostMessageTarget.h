#pragma once
// Implemented by components that take the host's text answers by method name.

#include <string>
#include <string_view>

namespace engine {

class HostMessageTarget {
 public:
  virtual ~HostMessageTarget() = default;
  // True when this component has the method; it then owns the answer.
  virtual bool ReceiveHostMessage(std::string_view method, const std::string& text) = 0;
};

}  // namespace engine
