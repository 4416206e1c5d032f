/*
 * Edits a UTF-8 string by whole characters and keeps the caret, label, placeholder and focus in
 * step with it. Each edit decodes the text to code points, changes it at the caret, encodes it
 * again, then updates the label before telling listeners. Typed characters pass the custom
 * validator or the content type, while text set from code passes the content type alone. Selection
 * and clicks start editing; deselection, submit and a line break in the other line modes than
 * MultiLineNewline end it.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"

namespace engine {

// The lead byte gives the sequence length and the top bits; each following byte adds six more. For
// the bytes C3 A9, C3 leaves 3 and one extra byte, and (3 << 6) | 0x29 gives U+00E9.
std::u32string Utf8ToCodePoints(const std::string& utf8) {
  std::u32string out;
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::size_t extra;
    char32_t cp;
    if (c < 0x80) {
      extra = 0;
      cp = c;
    } else if ((c >> 5) == 0x6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The whole sequence must fit in the text before its bytes are read.
    bool ok = i + extra < n;
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Steps over the lead byte alone, so a good character after a broken sequence survives: C3
      // 41 gives U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string CodePointsToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Returns the character, or 0 to refuse it. It judges the character without its position.
char32_t InputField::ValidateByContentType(char32_t c) const {
  const bool digit = c >= U'0' && c <= U'9';
  const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password: return c;
    case ContentType::IntegerNumber: return digit || c == U'-' ? c : 0;
    case ContentType::DecimalNumber: return digit || c == U'-' || c == U'.' ? c : 0;
    case ContentType::Alphanumeric: return digit || letter ? c : 0;
    case ContentType::Pin: return digit ? c : 0;
  }
  return c;
}

void InputField::Set(const std::string& text, bool notify) {
  std::u32string chars = Utf8ToCodePoints(text);
  std::u32string kept;
  for (char32_t c : chars) {
    // The limit counts kept characters, not refused ones: with limit 3 and IntegerNumber, "1a234"
    // becomes "123".
    if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) break;
    if (ValidateByContentType(c) != 0) kept.push_back(c);
  }
  std::string value = CodePointsToUtf8(kept);
  // The caret goes to the end even when the text turns out unchanged and no event follows.
  caret_ = static_cast<int>(kept.size());
  if (value == text_) return;
  text_ = std::move(value);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::TypeChar(char32_t c) {
  if (readOnly || c == 0) return;
  if (c == U'\b') {
    Backspace();
    return;
  }
  if ((c == U'\n' || c == U'\r') && lineType != LineType::MultiLineNewline) {
    DeactivateInputField();
    return;
  }
  // A custom validator replaces the content type check; it may also return a different character,
  // which is inserted as it is.
  if (onValidateInput) c = onValidateInput(text_, caret_, c);
  else c = ValidateByContentType(c);
  if (c == 0) return;
  // Decoded after the validator has run, so a change it made to the text is kept.
  std::u32string chars = Utf8ToCodePoints(text_);
  if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) return;
  if (caret_ < 0 || caret_ > static_cast<int>(chars.size())) caret_ = static_cast<int>(chars.size());
  chars.insert(chars.begin() + caret_, c);
  ++caret_;
  text_ = CodePointsToUtf8(chars);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
  for (char32_t c : Utf8ToCodePoints(utf8)) TypeChar(c);
}

void InputField::Backspace() {
  std::u32string chars = Utf8ToCodePoints(text_);
  if (caret_ > static_cast<int>(chars.size())) caret_ = static_cast<int>(chars.size());
  // At the start of the text nothing is erased and no event runs.
  if (caret_ <= 0) return;
  chars.erase(chars.begin() + (caret_ - 1));
  --caret_;
  text_ = CodePointsToUtf8(chars);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
      t->text = std::string(Utf8ToCodePoints(text_).size(), '*');
    else
      t->text = text_;
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // Activating a field that is already focused also moves the caret to the end.
  caret_ = static_cast<int>(Utf8ToCodePoints(text_).size());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not run
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& data) {
  Selectable::OnSelect(data);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
  DeactivateInputField();
  Selectable::OnDeselect(data);
}

void InputField::OnSubmit(BaseEventData&) { DeactivateInputField(); }

}  // namespace engine
