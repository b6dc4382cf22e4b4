/*
 * Checks that a template can tie a component's event to an operation registered by name, with no
 * code written for the panel. The operations are registered first, then the template is built and
 * copied, and raising an event on a child must reach the Owner at the root of the same copy. Owner
 * writes down what it was asked to do, so the order and the values can be compared.
 */
#include "engine/ui/UiCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTemplates.h"

namespace {

using engine::SceneObject;

// A panel-like owner that records the operations called on it.
class Owner : public engine::Component {
  THRONG_COMPONENT(Owner)
 public:
  std::vector<std::string> calls;
};

// Both tests call this, so registering a name again has to be harmless. The casts are unchecked:
// an operation must be given an Owner.
void RegisterOwnerOperations() {
  engine::UiCall::Register("Owner.Play", [](engine::Component& c, const engine::UiCallValue&) {
    static_cast<Owner&>(c).calls.push_back("Play");
  });
  engine::UiCall::Register("Owner.Sound", [](engine::Component& c, const engine::UiCallValue& v) {
    // std::get throws if the value holds another type, so this operation suits events that carry a
    // bool.
    static_cast<Owner&>(c).calls.push_back(std::get<bool>(v) ? "Sound on" : "Sound off");
  });
  engine::UiCall::Register("Owner.Name", [](engine::Component& c, const engine::UiCallValue& v) {
    static_cast<Owner&>(c).calls.push_back("Name " + std::get<std::string>(v));
  });
  engine::UiCall::RegisterTemplateReader();
}

// The calls sit on the children while Owner sits on the root, so the target is found further up
// the tree.
const char* kPanel = R"({
  "components": [{"type": "Owner"}],
  "children": [
    {"name": "Play", "components": [{"type": "Button"}, {"type": "Call", "on": "click", "call": "Owner.Play"}]},
    {"name": "Sound", "components": [{"type": "Toggle"}, {"type": "Call", "on": "valueChanged", "call": "Owner.Sound"}]},
    {"name": "Name", "components": [{"type": "InputField"}, {"type": "Call", "on": "endEdit", "call": "Owner.Name"}]}
  ]})";

TEST(UiCall, TemplateEventsCallTheirOwnCopysOperationWithTheEventsValue) {
  RegisterOwnerOperations();
  engine::UiTemplates::RegisterComponent("Owner",
                                         [](SceneObject& o, engine::TemplateFields&) { o.AddComponent<Owner>(); });
  engine::Resources::RegisterTemplateLoader("Test/CallPanel", [](SceneObject& root, std::string&) {
    return engine::UiTemplates::Build(kPanel, "CallPanel.json", root);
  });
  SceneObject* templ = engine::Resources::Load("Test/CallPanel");
  ASSERT_NE(templ, nullptr);
  SceneObject* a = engine::Instantiate(*templ);
  // The second copy shows that events stay apart: a must record just Play, and b just the other
  // two.
  SceneObject* b = engine::Instantiate(*templ);
  engine::Runtime::Step(1.0f / 30);

  a->transform().Find("Play")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  b->transform().Find("Sound")->gameObject().GetComponent<engine::Toggle>()->set_isOn(true);
  b->transform().Find("Name")->gameObject().GetComponent<engine::InputField>()->onEndEdit.Invoke("Ada");
  EXPECT_EQ(a->GetComponent<Owner>()->calls, (std::vector<std::string>{"Play"}));
  EXPECT_EQ(b->GetComponent<Owner>()->calls, (std::vector<std::string>{"Sound on", "Name Ada"}));
}

// The error has to appear while the template is built, not when the button is first clicked.
TEST(UiCall, AnUnknownOperationFailsTheTemplateWithItsPlace) {
  RegisterOwnerOperations();
  engine::LogCapture log;
  SceneObject* root = SceneObject::Create("Bad");
  EXPECT_FALSE(engine::UiTemplates::Build(
      R"({"components": [{"type": "Button"}, {"type": "Call", "call": "Owner.Jump"}]})", "Bad.json", *root));
  EXPECT_TRUE(log.Contains("Bad.json: (root): Call.call: no operation Owner.Jump is registered"));
}

}  // namespace
