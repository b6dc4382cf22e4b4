#pragma once
// Template wiring from a control's event to a named operation of a component above it, e.g.
//   {"type": "Call", "on": "click", "call": "HomePanel.OnClickedPlay"}
// on a button calls OnClickedPlay of the nearest HomePanel up the hierarchy. Components register
// their callable operations by "Type.Operation"; the wiring is bound per copy when it starts, so
// copies of a template call their own panel.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

// What the event carried: nothing (a click), a toggle's or a slider's value, a field's text.
using UiCallValue = std::variant<std::monostate, bool, float, std::string>;

class UiCall : public Component {
  THRONG_COMPONENT(UiCall)
 public:
  enum class Event { Click, ValueChanged, EndEdit };

  Event on = Event::Click;
  std::string call;  // "Type.Operation"

  using Operation = std::function<void(Component& target, const UiCallValue& value)>;
  // A later registration of the same name replaces the earlier one.
  static void Register(std::string name, Operation operation);
  static bool IsRegistered(std::string_view name);
  // Lets templates use {"type": "Call", ...}.
  static void RegisterTemplateReader();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fire(const UiCallValue& value);
  void Unbind();

  std::function<void()> unbind_;
};

}  // namespace engine
