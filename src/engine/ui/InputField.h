#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

#include <cstddef>
#include <string>

namespace Engine {

// A single-line text entry. It takes focus when clicked (selected) and gives it up when something
// else is selected, Enter is pressed (which also submits) or Escape is pressed (which puts back the
// text it had when focus came). Text input is switched on only while it has focus, so a phone shows
// its keyboard only then.
//
// The text is UTF-8 with no line breaks or control characters; the character limit counts characters,
// not bytes, and 0 means none.
//
// A text longer than its (left-aligned) label slides left while focused, so the caret stays in the
// label's width; a mask the set-up puts on the field cuts off what slid out. Without focus the text
// shows from its start.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    InputField() = default;
    InputField(const InputField& other);

    [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
    // Cleans and cuts the value to the limit; runs the value-changed event when the text changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    [[nodiscard]] int CharacterLimit() const noexcept { return _characterLimit; }
    // Cuts the current text when it is longer.
    void SetCharacterLimit(int limit);

    [[nodiscard]] Text* TextComponent() const noexcept { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    // Shown while the text is empty.
    [[nodiscard]] Graphic* Placeholder() const noexcept { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // A thin graphic the field moves to the caret and blinks while it has focus; hidden otherwise.
    [[nodiscard]] Graphic* CaretGraphic() const noexcept { return _caretGraphic.Get(); }
    void SetCaretGraphic(Graphic* caret);
    static constexpr float CaretBlinkPeriod = 1.0F;

    [[nodiscard]] WidgetEvent<std::string>& OnValueChanged() noexcept { return _onValueChanged; }
    [[nodiscard]] WidgetEvent<std::string>& OnEndEdit() noexcept { return _onEndEdit; }
    [[nodiscard]] WidgetEvent<std::string>& OnSubmit() noexcept { return _onSubmit; }

    [[nodiscard]] bool IsFocused() const noexcept { return _focused; }
    // The caret as a character index into the text.
    [[nodiscard]] std::size_t CaretPosition() const noexcept;
    void ActivateInputField();
    void DeactivateInputField();

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

private:
    void Assign(std::string text, bool notify);
    void Insert(std::string_view typed);
    void ShowText();
    // Slides the label so the caret is within the label's own width, or back home without focus.
    void KeepCaretInView();
    void ShowCaret();
    [[nodiscard]] std::string Limited(std::string text) const;

    std::string _text;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<Graphic> _caretGraphic;
    double _caretShownAt = 0.0;
    WidgetEvent<std::string> _onValueChanged;
    WidgetEvent<std::string> _onEndEdit;
    WidgetEvent<std::string> _onSubmit;
    bool _focused = false;
    // Byte offset of the caret, always on a character boundary.
    std::size_t _caret = 0;
    std::string _textBeforeEdit;
    // Where the label stands when the text starts at its left edge, and how far it has slid from there.
    Vector2 _labelHome;
    float _scroll = 0.0F;
};

} // namespace Engine
