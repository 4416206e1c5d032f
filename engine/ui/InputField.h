#pragma once
// A single text input. Headless typing goes character by character through the
// per-character validator and the character limit, as keystrokes would.
#include <functional>
#include <string>

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4, Pin = 5 };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  /// Called for each typed character with the text, the insertion index (in characters) and the
  /// character; returns the character to insert, or 0 to drop the keystroke.
  using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  Validator onValidateInput;
  UiEvent<const std::string&> onValueChanged;
  /// Runs with the text when editing ends (return key, deselection).
  UiEvent<const std::string&> onEndEdit;
  /// The text component that shows the text, and the placeholder shown while it is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  /// Most characters the text may hold; 0 for no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;

  const std::string& GetText() const { return text_; }
  /// Sets the text (cut to the limit; characters the content type refuses are left out).
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  /// Caret position in characters.
  int CaretPosition() const { return caret_; }
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  /// Types UTF-8 text at the caret: each character goes through the validator and the limit;
  /// "\b" erases the character before the caret; "\n" ends a single-line edit.
  void TypeText(const std::string& utf8);
  /// Types one character (code point).
  void TypeChar(char32_t c);

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

 protected:
  void OnEnabled() override { UpdateLabel(); }

 private:
  void Set(const std::string& text, bool notify);
  char32_t ValidateByContentType(char32_t c) const;
  void Backspace();
  void UpdateLabel();
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

/// The code points of a UTF-8 text (bad bytes become U+FFFD).
std::u32string Utf8ToCodePoints(const std::string& utf8);
std::string CodePointsToUtf8(const std::u32string& text);

}  // namespace engine
