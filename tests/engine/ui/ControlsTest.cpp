/*
 * Tests buttons, toggles and input fields on the canvas that UiFixture provides, mostly by
 * simulating clicks, keys and typed text and then looking at the callbacks. Button events hold two
 * kinds of listeners, persistent ones bound at set-up and ones added at run time, and several
 * tests pin down which kind survives a removal or a copy. Toggle and field tests record each
 * notification in a vector, so order and missing or extra calls show. Injected input takes effect
 * when a frame runs, which the helpers Type and Key do themselves.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <SDL.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// A screen component the set-up binds a button to.
class Screen final : public Behaviour {
public:
    void OnPlay() { calls.emplace_back("play"); }
    // The argument is recorded with the call, so a test can see that the value bound at set-up was
    // passed on.
    void Buy(const std::string& code) { calls.push_back("buy " + code); }
    std::vector<std::string> calls;
};

class ControlsTest : public UiFixture {
public:
    Button& MakeButton(Transform& parent, const std::string& name, float x, float y)
    {
        // The box is 100 by 40 from the given corner, so a click has to land within that to reach
        // the button.
        RectTransform& rect = Box(parent, name, x, y, 100, 40);
        rect.GetGameObject().AddComponent<Image>();
        return rect.GetGameObject().AddComponent<Button>();
    }
    Button& MakeButton(const std::string& name, float x, float y)
    {
        return MakeButton(canvas->GetTransform(), name, x, y);
    }
};

TEST_F(ControlsTest, RemovingRunTimeListenersKeepsTheSetUpOnes)
{
    Button& button = MakeButton("Play", 0, 0);
    auto& screenComponent = canvas->GetGameObject().AddComponent<Screen>();
    button.OnClick().AddPersistentListener(screenComponent, &Screen::OnPlay);
    std::vector<std::string> runtime;
    button.OnClick().AddListener([&runtime] { runtime.emplace_back("first"); });
    // Drops "first" but leaves OnPlay, which was added as a persistent listener.
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener([&runtime] { runtime.emplace_back("second"); });
    Click({10, 10});
    EXPECT_EQ(screenComponent.calls, std::vector<std::string>{"play"});
    EXPECT_EQ(runtime, std::vector<std::string>{"second"});
    EXPECT_EQ(button.OnClick().PersistentListenerCount(), 1U);
    // Counts run-time listeners only: "second" is the one, and OnPlay appears in the persistent
    // count above.
    EXPECT_EQ(button.OnClick().ListenerCount(), 1U);
}

TEST_F(ControlsTest, RunTimeListenersAreRemovedByIdentity)
{
    Button& button = MakeButton("Play", 0, 0);
    auto& screenComponent = canvas->GetGameObject().AddComponent<Screen>();
    button.OnClick().AddListener(Delegate<void()>::Bind(&screenComponent, &Screen::OnPlay));
    button.OnClick().AddListener(Delegate<void()>::Bind(&screenComponent, &Screen::OnPlay));
    // A newly built delegate with the same object and method equals the two added before, and one
    // call removes both; were only one removed, the press would still record "play".
    button.OnClick().RemoveListener(Delegate<void()>::Bind(&screenComponent, &Screen::OnPlay));
    button.Press();
    EXPECT_TRUE(screenComponent.calls.empty());
}

TEST_F(ControlsTest, ACopiedTemplateCallsItsOwnComponentsAndNotTheRunTimeListeners)
{
    GameObject& popup = world.CreateTemplate("Popup");
    popup.AddComponent<RectTransform>();
    auto& templateScreen = popup.AddComponent<Screen>();
    GameObject& buttonObject = popup.CreateChild("Buy");
    buttonObject.AddComponent<RectTransform>();
    auto& templateButton = buttonObject.AddComponent<Button>();
    // Bound to the template's own Screen. In a copy the listener must point to the copy's Screen
    // instead, while the argument is carried over.
    templateButton.OnClick().AddPersistentListener(templateScreen, &Screen::Buy, std::string("shrimp"));
    int runtimeCalls = 0;
    templateButton.OnClick().AddListener([&runtimeCalls] { ++runtimeCalls; });

    GameObject& copy = world.Instantiate(popup, &canvas->GetTransform());
    Frame();
    auto* copiedButton = copy.FindChild("Buy")->GetComponent<Button>();
    // Press raises the click directly, so this button needs no graphic and no pointer position.
    copiedButton->Press();
    EXPECT_EQ(copy.GetComponent<Screen>()->calls, std::vector<std::string>{"buy shrimp"});
    EXPECT_TRUE(templateScreen.calls.empty());
    EXPECT_EQ(runtimeCalls, 0);

    // A set-up target destroyed later is skipped, not called.
    world.Destroy(*copy.GetComponent<Screen>());
    Frame();
    EXPECT_NO_THROW(copiedButton->Press());
}

TEST_F(ControlsTest, AListenerMayRebindItsOwnButton)
{
    Button& button = MakeButton("Play", 0, 0);
    std::vector<std::string> calls;
    // The listener removes itself while it runs and still uses its captures afterwards, so the
    // event must keep a running listener alive. The one it adds waits for the next press: if it
    // ran in the same one, the result would be old, new, new.
    button.OnClick().AddListener([&] {
        calls.emplace_back("old");
        button.OnClick().RemoveAllListeners();
        button.OnClick().AddListener([&calls] { calls.emplace_back("new"); });
    });
    button.Press();
    button.Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

// A set-up target whose first listener ends the others, as a click that closes its screen does.
class Ender final : public Behaviour {
public:
    void First()
    {
        // Recorded before end runs, so the entry is there whatever end takes away.
        calls.emplace_back("first");
        end();
    }
    void SetUp() { calls.emplace_back("set-up"); }
    // Must be set before the first press, since calling an empty std::function throws.
    std::function<void()> end;
    std::vector<std::string> calls;
};

// Without interference a press calls First, SetUp and then the run-time listener "later". First
// ends some of the others in the middle of that, and those must not be called any more, although
// the press began while they were still registered. Removing the run-time ones leaves first and
// set-up; removing the persistent ones leaves first and later.
TEST_F(ControlsTest, AListenerEndedDuringAClickIsNotCalledByIt)
{
    struct Case {
        const char* name;
        // Gets the event, the run-time listener and its connection, though each case uses only the
        // one it needs.
        std::function<void(WidgetEvent<>&, const Delegate<void()>&, Connection&)> end;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"RemoveListener", [](auto& event, const auto& later, auto&) { event.RemoveListener(later); },
            {"first", "set-up"}},
        {"RemoveAllListeners", [](auto& event, const auto&, auto&) { event.RemoveAllListeners(); },
            {"first", "set-up"}},
        {"RemoveAllPersistentListeners", [](auto& event, const auto&, auto&) { event.RemoveAllPersistentListeners(); },
            {"first", "later"}},
        {"its connection", [](auto&, const auto&, auto& connection) { connection.Disconnect(); }, {"first", "set-up"}},
    };
    for (const Case& c : cases) {
        // Buttons of earlier cases stay in the same place; that does no harm because Press does
        // not go by position.
        Button& button = MakeButton(c.name, 0, 0);
        auto& ender = button.GetGameObject().AddComponent<Ender>();
        Connection connection;
        // Kept in a variable because RemoveListener finds a listener by comparing it with the
        // delegate that was added.
        const Delegate<void()> later = [&ender] { ender.calls.emplace_back("later"); };
        // Captures by reference, so it sees the connection that is assigned only further down.
        ender.end = [&] { c.end(button.OnClick(), later, connection); };
        button.OnClick().AddPersistentListener(ender, &Ender::First);
        button.OnClick().AddPersistentListener(ender, &Ender::SetUp);
        // Connect adds the listener like AddListener but returns a handle that can end it.
        connection = button.OnClick().Connect(later);
        button.Press();
        EXPECT_EQ(ender.calls, c.calls) << c.name;
    }
}

// Follows one toggle through every way of setting it. The first click turns it on and reports
// true; setting it to the same value reports nothing; the silent change to off reports nothing
// either; the second click reports true again. Hence two entries, both true.
TEST_F(ControlsTest, AToggleFlipsOnClickAndReportsOnlyChanges)
{
    RectTransform& rect = Box("Music", 0, 0, 40, 40);
    rect.GetGameObject().AddComponent<Image>();
    auto& toggle = rect.GetGameObject().AddComponent<Toggle>();
    auto& mark = Box(rect, "Mark", 0, 0, 40, 40).GetGameObject().AddComponent<Image>();
    toggle.SetGraphic(&mark);
    std::vector<bool> changes;
    toggle.OnValueChanged().AddListener([&changes](bool on) { changes.push_back(on); });

    EXPECT_EQ(mark.FadeAlpha(), 0.0F);
    Click({10, 10});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(mark.FadeAlpha(), 1.0F);
    toggle.SetIsOn(true);
    // Silent for listeners only: the mark must still follow the state.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(mark.FadeAlpha(), 0.0F);
    Click({10, 10});
    // From here clicks are ignored, so the toggle stays on and no third change is reported.
    toggle.SetInteractable(false);
    Click({10, 10});
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn)
{
    auto& group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform& rect = Box("Tab" + std::to_string(i), static_cast<float>(i) * 100.0F, 0, 90, 40);
        rect.GetGameObject().AddComponent<Image>();
        auto& toggle = rect.GetGameObject().AddComponent<Toggle>();
        toggle.SetGroup(&group);
        // The index is captured by value, because the loop variable is gone by the time a listener
        // runs.
        toggle.OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    // x 110 falls into the second tab, which spans 100 to 190. The group first switches off the
    // old toggle and then reports the new one, so "0 off" comes before "1 on".
    Click({110, 10});
    EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
    Click({110, 10});
    EXPECT_TRUE(toggles[1]->IsOn()) << "the last one on stays on";
    // Now the same click on the toggle that is on may leave the group with none.
    group.SetAllowSwitchOff(true);
    Click({110, 10});
    EXPECT_FALSE(group.AnyTogglesOn());
}

// Adds a focusable field at x 100 to 400 and y 100 to 140, with its label and placeholder, and
// logs its three events in the order they arrive. Clicks at (150, 110) hit the field and those at
// (700, 500) miss it.
class InputFieldTest : public ControlsTest {
public:
    InputFieldTest()
    {
        RectTransform& rect = Box("Name", 100, 100, 300, 40);
        rect.GetGameObject().AddComponent<Image>();
        field = &rect.GetGameObject().AddComponent<InputField>();
        label = &Box(rect, "Text", 0, 0, 300, 40).GetGameObject().AddComponent<Text>();
        // The label covers the whole field; as a raycast target it could catch the click meant for
        // the field beneath it.
        label->SetRaycastTarget(false);
        placeholder = &Box(rect, "Placeholder", 0, 0, 300, 40).GetGameObject().AddComponent<Text>();
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().AddListener([this](const std::string& text) { log.push_back("changed " + text); });
        field->OnEndEdit().AddListener([this](const std::string& text) { log.push_back("end " + text); });
        field->OnSubmit().AddListener([this](const std::string& text) { log.push_back("submit " + text); });
    }
    void Type(std::string_view text)
    {
        input.InjectText(text);
        Frame();
    }
    void Key(KeyCode key)
    {
        // Press and release get a frame each, so the field sees them one after the other.
        input.InjectKeyDown(key);
        Frame();
        input.InjectKeyUp(key);
        Frame();
    }
    // Queues what SDL reports for typing the keys as fast as a machine can, all before the next frame:
    // each key's press, its text and its release, a capital letter inside Shift's press and release.
    // '\b' stands for Backspace and '<' for the left arrow.
    void QueueFastTyping(std::string_view keys)
    {
        // Goes through the SDL event handler, not the inject functions, and runs no frame, so the
        // order of everything typed has to survive until the caller's next frame.
        const auto key = [this](Uint32 type, SDL_Keycode code) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = code;
            input.HandleSdlEvent(event);
        };
        for (const char typed : keys) {
            // SDL's key codes for letters are those of the lower-case characters; a capital shows
            // only in Shift and in the text event. The casts to unsigned char are needed because
            // tolower and isupper are undefined for negative values.
            const SDL_Keycode code = typed == '\b' ? SDLK_BACKSPACE
                : typed == '<'                     ? SDLK_LEFT
                               : static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(typed)));
            const bool capital = std::isupper(static_cast<unsigned char>(typed)) != 0;
            if (capital) {
                key(SDL_KEYDOWN, SDLK_LSHIFT);
            }
            key(SDL_KEYDOWN, code);
            // These two keys produce no text, so they send a press and a release only.
            if (code != SDLK_BACKSPACE && code != SDLK_LEFT) {
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                // One byte followed by the zeros of the cleared event makes a terminated string,
                // so only ASCII characters can be typed this way.
                text.text.text[0] = typed;
                input.HandleSdlEvent(text);
            }
            key(SDL_KEYUP, code);
            if (capital) {
                key(SDL_KEYUP, SDLK_LSHIFT);
            }
        }
    }

    // The game objects own these components; the pointers are set in the constructor.
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
};

TEST_F(InputFieldTest, TextInputRunsOnlyWhileTheFieldHasFocus)
{
    // Nothing has focus yet, so this text must be lost, not kept for the field.
    Type("ignored");
    EXPECT_FALSE(input.TextInputActive());
    EXPECT_EQ(field->GetText(), "");
    Click({150, 110});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(input.TextInputActive());
    Type("Ann");
    Type("é");
    EXPECT_EQ(label->GetText(), "Anné");
    EXPECT_FALSE(placeholder->IsEnabled());
    // A click elsewhere ends the edit: it reports "end" but no "submit".
    Click({700, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.TextInputActive());
    EXPECT_EQ(log, (std::vector<std::string>{"changed Ann", "changed Anné", "end Anné"}));
}

TEST_F(InputFieldTest, EditingKeysWorkOnCharactersNotBytes)
{
    Click({150, 110});
    Type("añb");
    // The caret moves from behind b to behind ñ, and Backspace then removes both bytes of ñ at
    // once. Typing ü at position 1 gives "aüb", and Home with Delete takes off the a.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(field->CaretPosition(), 1U);
    Type("ü");
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "üb");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.TextInputActive());
    // Return reports the end of the edit first and the submit last.
    EXPECT_EQ(log.back(), "submit üb");
    EXPECT_EQ(log[log.size() - 2], "end üb");
}

// Within one frame, presses and text must be applied as one sequence. Handling all keys before all
// text, or the reverse, would give wrong results: "ab<<Z" has to type two letters, step back over
// both and insert Z in front, giving "Zab".
TEST_F(InputFieldTest, KeysTypedWithinOneFrameApplyInTheOrderTyped)
{
    struct Case {
        const char* what;
        const char* before;
        const char* typed;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"a correction and a capital", "Wasabi", "\b\bNew", "WasaNew"},
        {"every character taken back", "", "abc\b\b\bXy", "Xy"},
        {"the caret moved between letters", "", "ab<<Z", "Zab"},
        {"a repeated letter", "", "Aaaa\bA", "AaaA"},
    };
    for (const Case& c : cases) {
        // Leaves the previous case's text behind before the next edit starts.
        field->SetTextWithoutNotify(c.before);
        Click({150, 110});
        QueueFastTyping(c.typed);
        Frame();
        // Presses whose held state waited must not be typed again in later frames.
        Frames(3);
        EXPECT_EQ(field->GetText(), c.after) << c.what;
        // Takes the focus away, so each case begins with a new edit.
        Click({700, 500});
    }
}

TEST_F(InputFieldTest, ALongTextSlidesSoTheCaretStaysInsideTheField)
{
    RectTransform& caretRect = Box(field->GetTransform(), "Caret", 0, 0, 2, 10);
    auto& caret = caretRect.GetGameObject().AddComponent<Image>();
    caret.SetRaycastTarget(false);
    field->SetCaretGraphic(&caret);
    RectTransform& labelRect = label->GetRectTransform();
    const float home = labelRect.AnchoredPosition().x;
    // The caret is 2 wide, so adding 1 gives its middle.
    const auto caretX = [&] { return caretRect.Position().x + 1.0F; };
    // The field's label spans x 100 to 400.
    const auto inField = [&] { return caretX() >= 100.0F - 0.5F && caretX() <= 400.0F + 0.5F; };

    Click({150, 110});
    Type("TheQuickBrownFoxJumpsOverTheLazyDog");
    // If the text fitted, nothing would have to slide and the checks below would prove nothing.
    ASSERT_GT(label->RenderedBounds().width, 300.0F) << "the text is wider than the field";
    EXPECT_TRUE(inField()) << caretX();
    EXPECT_NEAR(caretX(), 400.0F, 1.0F) << "the end of the text stands at the field's right edge";
    EXPECT_LT(labelRect.AnchoredPosition().x, home);

    Key(KeyCode::Home);
    EXPECT_NEAR(caretX(), 100.0F, 0.5F) << "back at the start, the text shows from its start";
    EXPECT_EQ(labelRect.AnchoredPosition().x, home);
    Key(KeyCode::End);
    EXPECT_TRUE(inField()) << caretX();
    // The text has 35 letters; 30 removals leave "TheQu", which fits again.
    for (int i = 0; i < 30; ++i) {
        Key(KeyCode::Backspace);
    }
    EXPECT_EQ(labelRect.AnchoredPosition().x, home) << "a text that fits again slides back";
    Type("WithMoreLettersThanTheFieldHasRoomFor");
    Click({700, 500});
    EXPECT_EQ(labelRect.AnchoredPosition().x, home) << "without focus the text shows from its start";
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersAndOutsideTextIsCleaned)
{
    field->SetCharacterLimit(4);
    Click({150, 110});
    // Seven characters of three bytes each; the limit of 4 keeps 12 bytes, so it cannot be
    // counting bytes.
    Type("日本語テキスト");
    EXPECT_EQ(field->GetText(), "日本語テ");
    Type("x");
    EXPECT_EQ(field->GetText(), "日本語テ") << "a full field takes no more";
    // The literal is split because "\xffd" would be read as a single escape. The line break, tab
    // and \x01 are removed and \xff becomes one replacement character, which leaves five
    // characters, and the limit then cuts the d.
    field->SetText("a\nb\tc\x01\xff"
                   "d");
    EXPECT_EQ(field->GetText(), "abc\xEF\xBF\xBD")
        << "line breaks and control characters go; bad bytes become U+FFFD; then the limit";
    // A lower limit shortens the text already in the field at once.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(InputFieldTest, EscapePutsBackTheTextFromBeforeTheEdit)
{
    field->SetTextWithoutNotify("Bob");
    Click({150, 110});
    Type("by");
    // Restores the text from when the field got focus. That counts as a change, so "changed Bob"
    // is reported before "end Bob", and no submit follows.
    Key(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "Bob");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"changed Bobby", "changed Bob", "end Bob"}));
}

TEST_F(InputFieldTest, HidingAFocusedFieldStopsTextInput)
{
    Click({150, 110});
    ASSERT_TRUE(input.TextInputActive());
    // No frame runs before the checks, so hiding the field must end the edit and stop text input
    // immediately.
    field->GetGameObject().SetActive(false);
    EXPECT_FALSE(input.TextInputActive());
    EXPECT_EQ(log, std::vector<std::string>{"end "});
}

TEST_F(InputFieldTest, TheCaretFollowsTheTextAndBlinksOnlyWithFocus)
{
    RectTransform& caretRect = Box(field->GetTransform(), "Caret", 0, 0, 2, 10);
    auto& caret = caretRect.GetGameObject().AddComponent<Image>();
    caret.SetRaycastTarget(false);
    field->SetCaretGraphic(&caret);
    // Without focus the caret is invisible from the start.
    EXPECT_EQ(caret.FadeAlpha(), 0.0F);
    Click({150, 110});
    const auto caretX = [&] { return caretRect.Position().x + 1.0F; };
    EXPECT_EQ(caret.FadeAlpha(), 1.0F);
    EXPECT_NEAR(caretX(), 100.0F, 0.5F) << "an empty field has its caret at the label's left edge";
    Type("WWW");
    const float afterText = caretX();
    EXPECT_NEAR(afterText, 100.0F + label->RenderedBounds().width, 1.0F);
    EXPECT_NEAR(caretRect.GetRect().height, label->RenderedBounds().height, 0.5F);
    // The caret now stands between the second and the third W, so it lies strictly inside the
    // text.
    Key(KeyCode::LeftArrow);
    EXPECT_LT(caretX(), afterText);
    EXPECT_GT(caretX(), 100.0F);
    // Half a period without typing and it is dark; the next half it is lit again.
    Frames(static_cast<int>(InputField::CaretBlinkPeriod * 0.5F / 0.02F) + 1);
    EXPECT_EQ(caret.FadeAlpha(), 0.0F);
    // The first wait ran one frame beyond the rounded-down half period; that lead carries over, so
    // this wait needs no extra frame.
    Frames(static_cast<int>(InputField::CaretBlinkPeriod * 0.5F / 0.02F));
    EXPECT_EQ(caret.FadeAlpha(), 1.0F);
    Click({700, 500});
    EXPECT_EQ(caret.FadeAlpha(), 0.0F);
}

} // namespace
} // namespace Engine::Testing
