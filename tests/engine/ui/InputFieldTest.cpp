/*
 * Drives an InputField the way a player would: a tap focuses it, text, edit keys and compositions
 * are queued on Input, and a runtime step delivers them. Results are read from the field's text
 * and caret, from the Text component that displays them, and from the fixture's records of
 * listener calls. Text is UTF-8 throughout, with the caret counted in bytes and the character
 * limit in characters. The callbacks write into the fixture, so the order of TearDown matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::EditKey;
using engine::Input;
using engine::SceneObject;

namespace {

class InputFieldTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Records the last request to open or close the platform's text input; the callback holds a
    // pointer to this fixture.
    Input::SetTextInputPlatform([this](bool on) { platformOn = on; });
    SceneObject* o = Element("field", root, {600, 100});
    ImageOn(o);
    SceneObject* label = Element("text", o, {580, 80});
    text = label->AddComponent<engine::Text>();
    text->raycastTarget = false;
    SceneObject* hint = Element("placeholder", o, {580, 80});
    placeholder = hint->AddComponent<engine::Text>();
    field = o->AddComponent<engine::InputField>();
    field->textComponent = text;
    field->placeholder = placeholder;
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  void TearDown() override {
    engine::Runtime::Reset();  // the field ends its edit on the way out and tells the listeners here
    // The callback captures this fixture, so it must be gone before the fixture is.
    Input::SetTextInputPlatform(nullptr);
    // A focused field ends its edit when destroyed, and its listeners write into this fixture:
    // the scene must go while the fixture is still alive.
    engine::Runtime::Reset();
    UiFixture::TearDown();
  }
  void Focus() { Tap(Centre(&field->gameObject())); }
  static void Type(const std::string& utf8) {
    Input::PushText(utf8);
    engine::Runtime::Step(1.0f / 30);
  }
  static void Key(EditKey key, int times = 1) {
    // The presses are all queued before the single step, so the field has to handle several in one
    // frame: three backspaces on a single character also try to go past the start.
    for (int i = 0; i < times; ++i) Input::PushEditKey(key);
    engine::Runtime::Step(1.0f / 30);
  }

  // Borrowed from the scene: the reset in TearDown destroys the objects behind these three
  // pointers.
  engine::Text* text = nullptr;
  engine::Text* placeholder = nullptr;
  engine::InputField* field = nullptr;
  bool platformOn = false;
  // One entry for each onValueChanged and onEndEdit call, oldest first, so back() is the latest.
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, FocusTurnsTextInputOnAndAPressElsewhereEndsTheEdit) {
  EXPECT_TRUE(placeholder->enabled());
  Type("ignored");  // no focus, no text input: nothing arrives
  EXPECT_EQ(field->text(), "");
  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(platformOn);
  // Nothing has been typed yet: focus alone hides the placeholder, even over an empty text.
  EXPECT_FALSE(placeholder->enabled());
  Type("hi");
  EXPECT_EQ(text->text(), "hi");
  Tap({10, 10});  // on nothing in particular
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(platformOn);
  EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
}

TEST_F(InputFieldTest, EditingWorksOnWholeCharactersOfAnyLength) {
  Focus();
  // One, two, three and four bytes a character.
  Type("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");  // a ñ € 😀
  struct Step {
    const char* what;
    EditKey key;
    int times;
    std::string text;
    // A byte offset. The typed text is 1 + 2 + 3 + 4 = 10 bytes, so the caret goes from 10 to 6
    // past the emoji and to 3 past the euro sign.
    size_t caret;
  } steps[] = {
      {"backspace takes the four-byte emoji", EditKey::Backspace, 1, "a\xC3\xB1\xE2\x82\xAC", 6},
      {"left steps over the euro sign", EditKey::Left, 1, "a\xC3\xB1\xE2\x82\xAC", 3},
      {"delete takes the euro sign", EditKey::Delete, 1, "a\xC3\xB1", 3},
      {"home", EditKey::Home, 1, "a\xC3\xB1", 0},
      {"delete at the start takes one byte's worth", EditKey::Delete, 1, "\xC3\xB1", 0},
      {"right steps over the two bytes", EditKey::Right, 1, "\xC3\xB1", 2},
      {"backspace past the start stops there", EditKey::Backspace, 3, "", 0},
  };
  // The steps build on each other: each one starts from the text and caret the one before left
  // behind.
  for (const Step& s : steps) {
    Key(s.key, s.times);
    EXPECT_EQ(field->text(), s.text) << s.what;
    EXPECT_EQ(field->caretPosition(), s.caret) << s.what;
  }
  EXPECT_EQ(changes.back(), "");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndPastedLinesBecomeOne) {
  field->characterLimit = 4;
  Focus();
  Type("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");  // three euro signs: nine bytes, three characters
  // Three of four characters are taken, so one more fits and the rest of the push is dropped.
  Type(
      "x\xE2\x82\xAC"
      "y");  // only the x fits
  EXPECT_EQ(field->text(),
            "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
            "x");
  // Zero means no limit, so the long text below goes in whole.
  field->characterLimit = 0;
  Key(EditKey::End);
  // The newline, the carriage return and the tab each become one space, hence two spaces before
  // "three"; the control byte 0x01 is dropped.
  Type("one\ntwo\r\tthree\x01");
  EXPECT_EQ(field->text(),
            "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
            "xone two  three");
}

// Typed, pasted or set, the text is valid UTF-8: broken sequences are dropped, whole characters kept.
TEST_F(InputFieldTest, BytesThatAreNotUtf8NeverReachTheText) {
  // The first literal is split because b is a hexadecimal digit and would otherwise be read as
  // part of the \x80 escape.
  const struct {
    const char* what;
    std::string bytes, kept;
  } cases[] = {
      {"a lone continuation byte",
       "a\x80"
       "b",
       "ab"},
      {"a truncated euro sign", "\xE2\x82", ""},
      {"an overlong slash", "\xC0\xAFx", "x"},
      {"a surrogate", "\xED\xA0\x80y", "y"},
      {"bytes past U+10FFFF", "\xF4\x90\x80\x80z", "z"},
      {"a good character after a broken one", "\xE2\xE2\x82\xAC", "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the field so that what is compared is this case's bytes alone, not the text kept
    // from the last one.
    field->SetTextWithoutNotify("");
    Focus();
    Type(c.bytes);
    EXPECT_EQ(field->text(), c.kept) << "typed";
    // The same bytes through the setter, which must filter them just as typing does.
    field->set_text(c.bytes);
    EXPECT_EQ(field->text(), c.kept) << "set";
  }
}

TEST_F(InputFieldTest, TheCompositionShowsAtTheCaretUntilCommitted) {
  Focus();
  Type("ab");
  Key(EditKey::Left);
  // The caret stands after the a, at byte 1. The composition belongs to the displayed text alone:
  // the field's own text stays "ab" until something is committed.
  Input::SetComposition("\xE3\x81\x8B");  // か, still being composed
  engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(text->text(),
            "a\xE3\x81\x8B"
            "b");
  Type("\xE6\xBC\xA2");  // committed as 漢
  EXPECT_EQ(field->text(),
            "a\xE6\xBC\xA2"
            "b");
  // Shown and stored text agree again, so the commit has taken the composition's place and not
  // been added beside it.
  EXPECT_EQ(text->text(), field->text());
  Key(EditKey::Submit);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(),
            "a\xE6\xBC\xA2"
            "b");
}

}  // namespace
