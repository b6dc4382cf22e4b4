#pragma once
// A one-line text entry: focused by a click, it turns the platform's text input on, shows a caret
// and the input method's composition, edits whole UTF-8 characters, keeps to a character limit,
// and reports changes and the end of editing.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
  THRONG_COMPONENT(InputField)
 public:
  Handle<Text> textComponent;   // shows the text
  Handle<Graphic> placeholder;  // shown while the text is empty and the field not focused
  size_t characterLimit = 0;    // characters, 0 for no limit
  float caretWidth = 3;         // reference pixels
  float caretBlinkRate = 1.7f;  // blinks per second, >= 0 (0: steady)
  Color caretColor = Color::black();
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  InputField() { pressedScale = 1; }

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) and tells the value listeners when it changed.
  void set_text(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  // Byte index of the caret in the text, always on a character boundary.
  size_t caretPosition() const { return caret_; }
  const std::string& composition() const { return composition_; }

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Insert(std::string_view typed);
  void Key(int key);
  void Changed();
  void Show();
  void PlaceCaret();

  std::string text_;
  std::string composition_;
  size_t caret_ = 0;
  bool focused_ = false;
  float focusTime_ = 0;
  Handle<Image> caretImage_;
};

}  // namespace engine
