/*
 * Turns a frame's text events into edits of one line of UTF-8 and mirrors the result into a text
 * component, a placeholder and a caret image. Update reads the events only while the field is
 * focused; commits go to Insert, editing keys to Key, and compositions are held apart from the
 * text until committed. Text from every route passes through Clean, and the caret is a byte index
 * kept on a character boundary. Edits end in Show, which refreshes the visible text and then
 * places the caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8Edit.h"

namespace engine {

namespace {

// One line of valid UTF-8: line breaks and tabs typed or pasted become spaces, other control
// bytes and broken sequences are dropped.
std::string Clean(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (char c : ValidUtf8(typed)) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r' || c == '\t') {
      // One space per byte, so a pasted "\r\n" leaves two.
      out.push_back(' ');
    } else if (u >= 0x20 && u != 0x7F) {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

void InputField::OnEnable() {
  Selectable::OnEnable();
  if (Text* t = textComponent.get()) t->settings.richText = false;  // what is typed is shown as typed
  Show();
}

void InputField::OnDisable() {
  // Runs while the field is still focused, so disabling it mid-edit also stops text input and
  // reports onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::SetTextWithoutNotify(std::string text) {
  text = Clean(text);
  if (characterLimit > 0) text.resize(PrefixOfCharacters(text, characterLimit));
  text_ = std::move(text);
  // A shorter text may leave the caret past its end or inside a character: index 2 in "aé" (3
  // bytes) is a continuation byte, so it steps back to 1.
  caret_ = std::min(caret_, text_.size());
  while (caret_ > 0 && caret_ < text_.size() && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
  Show();
}

void InputField::set_text(std::string text) {
  std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusTime_ = Time::time();
  caret_ = text_.size();
  composition_.clear();
  // Selecting comes before starting text input: if another field loses the selection here, its
  // OnDeselect stops text input, which must not undo this field's start.
  if (EventSystem* es = EventSystem::current()) es->SetSelected(&gameObject());
  Input::StartTextInput();
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so a call that comes back through OnDeselect while the selection is cleared
  // returns at once and onEndEdit fires once.
  focused_ = false;
  composition_.clear();
  Input::StopTextInput();
  if (EventSystem* es = EventSystem::current(); es && es->selected() == &gameObject()) es->SetSelected(nullptr);
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  for (const TextEvent& e : Input::textEvents()) {
    switch (e.kind) {
      case TextEvent::Kind::Commit:
        composition_.clear();
        Insert(e.text);
        break;
      case TextEvent::Kind::Composition:
        composition_ = Clean(e.text);
        Show();
        break;
      case TextEvent::Kind::Key: Key(static_cast<int>(e.key)); break;
    }
    // The rest of the frame's events are not applied once the field has lost focus.
    if (!focused_) break;  // submitted
  }
  // Needed even in frames without events, since blinking depends on the time alone.
  PlaceCaret();
}

void InputField::Insert(std::string_view typed) {
  std::string clean = Clean(typed);
  if (characterLimit > 0) {
    // Sizes are unsigned, so the comparison guards the subtraction: limit 5 with 3 characters
    // leaves 2, with 7 it gives 0 instead of wrapping round.
    size_t room = characterLimit > CharacterCount(text_) ? characterLimit - CharacterCount(text_) : 0;
    clean.resize(PrefixOfCharacters(clean, room));
  }
  if (clean.empty()) {
    // Nothing was added, but the composition just cleared by the commit must still vanish from the
    // display.
    Show();
    return;
  }
  text_.insert(caret_, clean);
  caret_ += clean.size();
  Changed();
}

void InputField::Key(int key) {
  switch (static_cast<EditKey>(key)) {
    case EditKey::Backspace:
      if (caret_ > 0) {
        size_t from = PreviousCharacter(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        Changed();
      }
      break;
    case EditKey::Delete:
      if (caret_ < text_.size()) {
        text_.erase(caret_, NextCharacter(text_, caret_) - caret_);
        Changed();
      }
      break;
    case EditKey::Left: caret_ = PreviousCharacter(text_, caret_); break;
    case EditKey::Right: caret_ = NextCharacter(text_, caret_); break;
    case EditKey::Home: caret_ = 0; break;
    case EditKey::End: caret_ = text_.size(); break;
    // Returns early because the field is no longer focused and has already been redrawn.
    case EditKey::Submit: DeactivateInputField(); return;
  }
  focusTime_ = Time::time();  // the caret shows while the player is typing
  Show();
}

void InputField::Changed() {
  focusTime_ = Time::time();
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* t = textComponent.get()) {
    if (composition_.empty()) {
      t->set_text(text_);
    } else {
      // The composition is spliced into a copy at the caret, so text() and the listeners never see
      // uncommitted input.
      std::string shown = text_;
      shown.insert(caret_, composition_);
      t->set_text(std::move(shown));
    }
  }
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty() && composition_.empty() && !focused_);
  PlaceCaret();
}

void InputField::PlaceCaret() {
  Text* t = textComponent.get();
  Image* caret = caretImage_.get();
  if (!focused_ || !t) {
    if (caret) caret->gameObject().SetActive(false);
    return;
  }
  if (!caret) {
    // Made on first focus as a child of the text, so its position is relative to the text's
    // rectangle; it ignores pointers so that clicks reach what is behind it.
    SceneObject* o = SceneObject::Create("Caret", &t->transform());
    caret = o->AddComponent<Image>();
    caret->raycastTarget = false;
    caretImage_ = caret;
  }
  // Visible for the first half of each period: at 1.7 blinks per second, about 0.29 s on and 0.29
  // s off, starting with on whenever focusTime_ is reset.
  bool visible = caretBlinkRate <= 0 || std::fmod((Time::time() - focusTime_) * caretBlinkRate, 1.0f) < 0.5f;
  caret->gameObject().SetActive(visible);
  caret->set_color(caretColor);
  // The caret stands after the typed text and the composition before it.
  std::string before = text_.substr(0, caret_) + composition_;
  TextSettings s = t->settings;
  s.pixelScale = t->canvasScale();
  // Measured with a bar behind it, so spaces at the end of the text still move the caret.
  float width = before.empty() ? 0 : PreferredTextSize(before + "|", s, 0).x - PreferredTextSize("|", s, 0).x;
  float whole = PreferredTextSize(t->text(), s, 0).x;
  const Rect& box = t->rectTransform().rect();
  float align = 0;
  switch (s.alignment) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: align = 0.5f; break;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: align = 1; break;
    default: break;
  }
  float x = (box.width - whole) * align + width;
  float height = s.fontSize * 1.15f;
  RectTransform& rt = RectOf(caret->gameObject());
  rt.SetAnchors({0, 0.5f}, {0, 0.5f});
  rt.set_pivot({0, 0.5f});
  rt.set_sizeDelta({caretWidth, height});
  rt.set_anchoredPosition({x, 0});
}

}  // namespace engine
