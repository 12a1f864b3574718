/*
 * Runs a one-line text field: focus, typing, caret movement, scrolling and callbacks. Selecting or
 * left-clicking starts an edit, Update then applies the frame's keystrokes in order, and Return,
 * Escape, deselecting, disabling or losing interactability ends it. The text is UTF-8 and the
 * caret is a byte offset into it, which has to stay on a character boundary, so moves and
 * deletions go through the Utf8 helpers. Each text change updates the label before listeners hear
 * of it. The view is scrolled before the caret is placed, because the caret's position comes from
 * the moved label.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// What a single line keeps of typed text: valid UTF-8 without line breaks or other control characters.
std::string SingleLine(std::string_view text)
{
    std::string clean = Utf8::Sanitize(text);
    // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so removing single bytes below 0x20
    // cannot split one. The cast matters where char is signed, as those bytes would otherwise be
    // negative and be erased. "a\nb" becomes "ab".
    std::erase_if(clean, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return clean;
}

} // namespace

// A copy is the field as built: not focused, the caret at the end.
InputField::InputField(const InputField& other)
    : Selectable(other)
    , IPointerClickHandler(other)
    , _text(other._text)
    , _characterLimit(other._characterLimit)
    , _textComponent(other._textComponent)
    , _placeholder(other._placeholder)
    , _caretGraphic(other._caretGraphic)
    , _onValueChanged(other._onValueChanged)
    , _onEndEdit(other._onEndEdit)
    , _onSubmit(other._onSubmit)
    , _caret(other._text.size())
    , _labelHome(other._labelHome)
{
}

std::string InputField::Limited(std::string text) const
{
    // A limit of 0 means none. The limit counts code points, not bytes, and the prefix is copied
    // into a new string before text, which it was cut from, is replaced.
    if (_characterLimit > 0) {
        text = std::string(Utf8::Prefix(text, static_cast<std::size_t>(_characterLimit)));
    }
    return text;
}

// Replaces the whole text and puts the caret at its end. The comparison must come before the move,
// and the callback comes last so that listeners find the field and label already updated. Text
// that cleans up to the present value raises no event.
void InputField::Assign(std::string text, bool notify)
{
    text = Limited(SingleLine(text));
    const bool changed = text != _text;
    _text = std::move(text);
    _caret = _text.size();
    ShowText();
    if (changed && notify) {
        _onValueChanged.Invoke(_text);
    }
}

void InputField::SetText(std::string_view text) { Assign(std::string(text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Assign(std::string(text), false); }

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = limit < 0 ? 0 : limit;
    // Applies the new limit to the present text at once; listeners are told if this shortens it.
    Assign(_text, true);
}

void InputField::SetTextComponent(Text* text)
{
    _textComponent = text;
    _scroll = 0.0F;
    if (text != nullptr) {
        // Remembers where the label stands unscrolled, since scrolling sets its position as an
        // offset from here.
        _labelHome = text->GetRectTransform().AnchoredPosition();
    }
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    _placeholder = placeholder;
    ShowText();
}

void InputField::SetCaretGraphic(Graphic* caret)
{
    _caretGraphic = caret;
    ShowCaret();
}

// Scrolls by moving the label left, and just as far as needed. With width 100, the caret at 130
// and no scroll yet, the range 30 to 130 gives 30.
void InputField::KeepCaretInView()
{
    Text* label = _textComponent.Get();
    if (label == nullptr) {
        return;
    }
    // Stays 0 without focus, which brings the label back to its home position when editing ends.
    float scroll = 0.0F;
    if (_focused) {
        // Distances from the label's left edge, where the text starts.
        const float left = label->GetRectTransform().GetRect().x;
        // A width of at least 0 keeps the lower bound of the clamp below from passing its upper
        // one, which std::clamp requires.
        const float width = std::max(0.0F, label->GetRectTransform().GetRect().width);
        const float caret = label->CaretRect(_caret).x - left;
        const float end = label->CaretRect(_text.size()).x - left;
        scroll = std::clamp(_scroll, caret - width, caret);
        // No empty room after the text's end while some of its start is hidden.
        scroll = std::clamp(scroll, 0.0F, std::max(0.0F, end - width));
    }
    if (scroll != _scroll) {
        _scroll = scroll;
        label->GetRectTransform().SetAnchoredPosition({_labelHome.x - scroll, _labelHome.y});
    }
}

void InputField::ShowCaret()
{
    Graphic* caret = _caretGraphic.Get();
    if (caret == nullptr) {
        return;
    }
    Text* label = _textComponent.Get();
    const double now = GetWorld().GetTime().UnscaledTime();
    // Lit for the first half of each period, counted from the last caret reset, so the caret shows
    // straight after a keystroke.
    const bool lit = std::fmod(now - _caretShownAt, static_cast<double>(CaretBlinkPeriod)) < CaretBlinkPeriod * 0.5;
    caret->SetFadeAlpha(_focused && label != nullptr && lit ? 1.0F : 0.0F);
    if (!_focused || label == nullptr) {
        return;
    }
    // The caret stands on the label's line, its centre at the caret's place.
    const Rect place = label->CaretRect(_caret);
    RectTransform& caretRect = caret->GetRectTransform();
    // The height is set before the rectangle is read below, as the centre depends on it. The
    // caret's width is kept.
    caretRect.SetSizeDelta({caretRect.SizeDelta().x, place.height});
    const Vector3 world = label->GetTransform().TransformPoint(Vector3(place.x, place.y + place.height * 0.5F, 0.0F));
    const Rect own = caretRect.GetRect();
    // From the caret's pivot to its centre, in world directions. Subtracting it puts the centre on
    // the target point whatever the pivot is.
    const Vector3 offset = caretRect.TransformDirection(Vector3(own.Center(), 0.0F));
    caretRect.SetPosition(world - offset);
}

// Converts the byte offset to a count of code points: after a two-byte "é" the offset is 2 and the
// result 1.
std::size_t InputField::CaretPosition() const noexcept
{
    return Utf8::CodePointCount(std::string_view(_text).substr(0, _caret));
}

void InputField::ShowText()
{
    // Restarts the blink, which is why caret moves call this method even though the text is
    // unchanged.
    if (_focused) {
        _caretShownAt = GetWorld().GetTime().UnscaledTime();
    }
    if (Text* label = _textComponent.Get()) {
        // One line, shown as typed: no tags read, and long text runs on past the edge.
        label->SetSupportRichText(false);
        label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
        label->SetText(_text);
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

// A click and a selection can both lead here, so a second call during an edit does nothing and
// keeps the text saved for Escape.
void InputField::ActivateInputField()
{
    if (_focused || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _focused = true;
    _textBeforeEdit = _text;
    _caret = _text.size();
    _caretShownAt = GetWorld().GetTime().UnscaledTime();
    if (Input* input = GetWorld().FindService<Input>()) {
        input->StartTextInput();
    }
}

void InputField::DeactivateInputField()
{
    if (!_focused) {
        return;
    }
    // Cleared first: the two calls below then scroll home and hide the caret, and a nested call,
    // for instance from a listener, returns at once. Listeners are told last, when the edit is
    // over.
    _focused = false;
    KeepCaretInView();
    ShowCaret();
    if (Input* input = GetWorld().FindService<Input>()) {
        input->StopTextInput();
    }
    _onEndEdit.Invoke(_text);
}

// Inserts cleaned text at the caret and moves the caret behind it. The result is built in a copy,
// so an insertion that changes nothing leaves the field as it was and raises no event.
void InputField::Insert(std::string_view typed)
{
    const std::string clean = SingleLine(typed);
    if (clean.empty()) {
        return;
    }
    std::string text = _text;
    text.insert(_caret, clean);
    std::size_t caret = _caret + clean.size();
    if (_characterLimit > 0 && Utf8::CodePointCount(text) > static_cast<std::size_t>(_characterLimit)) {
        // Only as many of the typed characters as still fit.
        const std::size_t room = static_cast<std::size_t>(_characterLimit)
            - std::min(Utf8::CodePointCount(_text), static_cast<std::size_t>(_characterLimit));
        const std::string_view fitting = Utf8::Prefix(clean, room);
        text = _text;
        text.insert(_caret, fitting);
        caret = _caret + fitting.size();
    }
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    _caret = caret;
    ShowText();
    _onValueChanged.Invoke(_text);
}

void InputField::Update()
{
    if (!_focused) {
        return;
    }
    // A field that stops being interactable during an edit ends it here, before any of this
    // frame's keys are applied.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input* input = GetWorld().FindService<Input>();
    if (input == nullptr) {
        return;
    }
    // Keys and text in the order they were typed: a fast typist's "x, Backspace, Y" in one frame
    // must not delete the wrong character.
    for (const Input::Keystroke& stroke : input->Typing()) {
        // A stroke with text is inserted and its key code is not looked at.
        if (!stroke.text.empty()) {
            Insert(stroke.text);
            continue;
        }
        switch (static_cast<KeyCode>(stroke.key)) {
        case KeyCode::Backspace:
            if (_caret > 0) {
                // Removes every byte of the character before the caret, so a three-byte one goes
                // in a single press. At offset 0 nothing is erased and no event is raised.
                const std::size_t start = Utf8::PreviousBoundary(_text, _caret);
                _text.erase(start, _caret - start);
                _caret = start;
                ShowText();
                _onValueChanged.Invoke(_text);
            }
            break;
        case KeyCode::Delete:
            if (_caret < _text.size()) {
                const std::size_t end = Utf8::NextBoundary(_text, _caret);
                _text.erase(_caret, end - _caret);
                ShowText();
                _onValueChanged.Invoke(_text);
            }
            break;
        case KeyCode::LeftArrow:
            _caret = Utf8::PreviousBoundary(_text, _caret);
            ShowText();
            break;
        case KeyCode::RightArrow:
            _caret = Utf8::NextBoundary(_text, _caret);
            ShowText();
            break;
        case KeyCode::Home:
            _caret = 0;
            ShowText();
            break;
        case KeyCode::End:
            _caret = _text.size();
            ShowText();
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter: {
            // Copied because the steps below can run listeners that change the text; submit still
            // reports what stood there when the key was pressed.
            const std::string submitted = _text;
            if (EventSystem* system = EventSystem::Current(GetWorld());
                system != nullptr && system->CurrentSelectedGameObject() == &GetGameObject()) {
                system->SetSelectedGameObject(nullptr);
            }
            // Returns at once if clearing the selection already ended the edit through OnDeselect.
            // It is needed when this field was not the selected object. End-edit listeners
            // therefore run before submit listeners.
            DeactivateInputField();
            _onSubmit.Invoke(submitted);
            // Strokes after this one in the same frame are not applied, as the edit is over.
            return;
        }
        case KeyCode::Escape:
            // Restored before the edit ends, so the end-edit event carries the old text. Listeners
            // for value changes hear of it too if the text differs.
            Assign(_textBeforeEdit, true);
            if (EventSystem* system = EventSystem::Current(GetWorld());
                system != nullptr && system->CurrentSelectedGameObject() == &GetGameObject()) {
                system->SetSelectedGameObject(nullptr);
            }
            DeactivateInputField();
            return;
        default: break;
        }
    }
    // Done once after all strokes, and also on frames without typing, which keeps the blink
    // running.
    KeepCaretInView();
    ShowCaret();
}

void InputField::OnDisable()
{
    // Ends a running edit, so text input is stopped and listeners get their end-edit event even
    // when the field is disabled midway.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData)
{
    Selectable::OnSelect(eventData);
    // Selection alone is enough to begin typing; no click is needed.
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    // Finishes the edit before the base class handles the deselection, the reverse of the order in
    // OnSelect.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

} // namespace Engine
