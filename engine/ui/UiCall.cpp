/*
 * Connects one control's event to a function kept in a shared table under a "Type.Operation" name.
 * Start finds the control on the same object, adds a listener and stores the matching removal in
 * unbind_, which OnDestroy runs. When the event comes, Fire looks up the name, searches the object
 * and its ancestors for a component of the type before the dot, and passes it to the function with
 * the event's value. The lookup is made at each event, so an operation may be registered after
 * Start, though the template reader rejects a name not yet known when it reads it.
 */
#include "engine/ui/UiCall.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTemplates.h"

namespace engine {

namespace {

std::map<std::string, UiCall::Operation, std::less<>>& Operations() {
  // Created on first use, so registrations made during static initialisation find it ready.
  static std::map<std::string, UiCall::Operation, std::less<>> operations;
  return operations;
}

// The nearest component of that type on the object or above it.
Component* FindUp(SceneObject& from, std::string_view typeName) {
  for (Transform* t = &from.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (c->TypeName() == typeName) return c.get();
    }
  }
  return nullptr;
}

}  // namespace

void UiCall::Register(std::string name, Operation operation) { Operations()[std::move(name)] = std::move(operation); }

bool UiCall::IsRegistered(std::string_view name) { return Operations().count(name) > 0; }

void UiCall::Start() {
  // The listener checks a handle at each call, because UiEvent::Invoke runs a copy of its list and
  // can reach this listener after its removal.
  Handle<UiCall> self(this);
  auto fire = [self](const UiCallValue& value) {
    if (UiCall* c = self.get()) c->Fire(value);
  };
  // A click binds to a Button only; without one, control falls to the error below and the other
  // controls are not tried.
  if (on == Event::Click) {
    if (auto* button = GetComponent<Button>()) {
      int id = button->onClick.AddListener([fire] { fire({}); });
      Handle<Button> b(button);
      unbind_ = [b, id] {
        if (b) b->onClick.RemoveListener(id);
      };
      return;
    }
  } else if (auto* toggle = GetComponent<Toggle>()) {
    int id = toggle->onValueChanged.AddListener([fire](bool v) { fire(v); });
    Handle<Toggle> t(toggle);
    unbind_ = [t, id] {
      if (t) t->onValueChanged.RemoveListener(id);
    };
    return;
  } else if (auto* slider = GetComponent<Slider>()) {
    int id = slider->onValueChanged.AddListener([fire](float v) { fire(v); });
    Handle<Slider> s(slider);
    unbind_ = [s, id] {
      if (s) s->onValueChanged.RemoveListener(id);
    };
    return;
  } else if (auto* field = GetComponent<InputField>()) {
    auto& event = on == Event::EndEdit ? field->onEndEdit : field->onValueChanged;
    int id = event.AddListener([fire](const std::string& v) { fire(v); });
    Handle<InputField> f(field);
    bool endEdit = on == Event::EndEdit;
    unbind_ = [f, id, endEdit] {
      if (f) (endEdit ? f->onEndEdit : f->onValueChanged).RemoveListener(id);
    };
    return;
  }
  Log::Error("ui", gameObject().name() + ": a call to " + call + " has no control of its kind to listen to");
}

void UiCall::OnDestroy() { Unbind(); }

void UiCall::Unbind() {
  if (unbind_) unbind_();
  unbind_ = nullptr;
}

void UiCall::Fire(const UiCallValue& value) {
  auto dot = call.find('.');
  auto it = Operations().find(call);
  if (dot == std::string::npos || it == Operations().end()) {
    Log::Error("ui", gameObject().name() + ": no operation " + call);
    return;
  }
  // For "HomePanel.OnClickedPlay" the dot is at index 9, so the first nine characters,
  // "HomePanel", are the type searched for.
  Component* target = FindUp(gameObject(), std::string_view(call).substr(0, dot));
  if (!target) {
    Log::Error("ui", gameObject().name() + ": no " + call.substr(0, dot) + " above it for " + call);
    return;
  }
  // Copied: the operation may replace the registration or destroy this object.
  Operation operation = it->second;
  operation(*target, value);
}

void UiCall::RegisterTemplateReader() {
  UiTemplates::RegisterComponent("Call", [](SceneObject& o, TemplateFields& f) {
    auto* c = o.AddComponent<UiCall>();
    f.ReadEnum<Event>("on", c->on,
                      {{"click", Event::Click}, {"valueChanged", Event::ValueChanged}, {"endEdit", Event::EndEdit}});
    f.Read("call", c->call);
    if (c->call.find('.') == std::string::npos)
      f.Fail("call", "'" + c->call + "' is not Type.Operation");
    else if (!IsRegistered(c->call))
      f.Fail("call", "no operation " + c->call + " is registered");
  });
}

}  // namespace engine
