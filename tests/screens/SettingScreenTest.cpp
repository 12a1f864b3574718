/*
 * Exercises the settings as a player would: open them from the main screen, flip switches or type
 * a name, close them, then compare the model, the audio managers, the player file and the log.
 * Switches are checked before the close, because they act at once, while the stored file and the
 * post are checked after it. The test of stored switches builds its own games to control when the
 * player is loaded, and the portal tests swap the browser opener to record the pages asked for.
 */
#include "support/GameSceneFixture.h"

#include "screens/MainScreen.h"
#include "screens/SettingScreen.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/services/Browser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasElements.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Testing::GameSceneFixture;
using ::testing::HasSubstr;

// Gives the portal fixture complete settings in a single expression, which its constructor needs
// to pass them on to the base class.
Engine::Settings WithPortal(const std::string& url)
{
    Engine::Settings settings;
    settings.PortalUrl = url;
    return settings;
}

class SettingScreenTest : public ::testing::Test {
protected:
    // Default settings carry no portal address, which the tests of the skipped post and the legal
    // pages rely on. The game member is complete before the body starts it.
    explicit SettingScreenTest(Engine::Settings settings = {}) : game(Testing::SessionTables(), std::move(settings))
    {
        game.Start();
    }

    // Opens the settings with the main screen's button, as the player does.
    SettingScreen& Open()
    {
        game.Press(game.Popups().Get<MainScreen>().SettingButton);
        return Settings();
    }
    // Works for a closed screen too: Close uses it to look at the hidden object.
    [[nodiscard]] SettingScreen& Settings() const { return game.Popups().Get<SettingScreen>(); }
    // Returns void because GoogleTest's fatal assertions can only be used in functions that do.
    // The second of running time covers the close animation.
    void Close()
    {
        game.Press(Settings().CloseButton);
        game.RunFor(1.0F);
        ASSERT_FALSE(Settings().GetGameObject().ActiveSelf()) << "the close animation hides the screen";
    }
    // Flips the switch as a click does.
    void Click(const Engine::Ref<Engine::Toggle>& toggle)
    {
        toggle->SetIsOn(!toggle->IsOn());
        game.Frame();
    }
    // Asks the manager, not the toggle or the player, so a switch that changed only the display or
    // the model would be noticed.
    [[nodiscard]] bool MusicPlays() const { return game.Context().MusicManager().Enabled(); }
    [[nodiscard]] bool SoundsPlay() const { return game.Context().SoundManager().Enabled(); }

    GameSceneFixture game;
};

// The cases run in one game, each starting from the state the last one left. From the first to the
// second both switches flip, then only the sound, then both again.
TEST_F(SettingScreenTest, TheSwitchesAreHeardAtOnceAndTheirCombinationIsStoredAtClose)
{
    struct Case {
        bool music;
        bool sound;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}, Case{true, true}}) {
        SettingScreen& screen = Open();
        ASSERT_TRUE(game.IsOpen<SettingScreen>());
        const auto& player = game.Model().GetPlayer();
        // Checked at each opening, so the screen has to show the player's current values and not
        // those of its first opening.
        EXPECT_EQ(screen.MusicToggle->IsOn(), player.Music());
        EXPECT_EQ(screen.SoundToggle->IsOn(), player.Sound());
        if (screen.MusicToggle->IsOn() != c.music) {
            Click(screen.MusicToggle);
        }
        if (screen.SoundToggle->IsOn() != c.sound) {
            Click(screen.SoundToggle);
        }
        EXPECT_EQ(MusicPlays(), c.music) << "music " << c.music << ", before the screen closes";
        EXPECT_EQ(SoundsPlay(), c.sound) << "sound " << c.sound << ", before the screen closes";
        Close();
        // The two fields stand side by side in the file, so one substring covers the combination,
        // such as "music":true,"sound":false for the first case.
        EXPECT_THAT(game.PlayerFile(),
            HasSubstr(std::string(R"("music":)") + (c.music ? "true" : "false") + R"(,"sound":)"
                + (c.sound ? "true" : "false")));
    }
    // The screen has been opened four times by now. A handler added at each opening would make
    // this 4, and one click would be handled repeatedly.
    EXPECT_EQ(Settings().MusicToggle->OnValueChanged().ListenerCount(), 1U) << "one handler however often it opens";
}

TEST_F(SettingScreenTest, ClosingTakesTheNameSavesAndPostsEvenWithoutAChange)
{
    struct Case {
        const char* typed; // null: left as it was
        const char* stored;
    };
    // A copy that must outlive the loop: the first case points into it, and the model's own name
    // changes in the later cases.
    const std::string generated = game.Model().PlayerName();
    // Null and the empty string differ: null leaves the field untouched, while "" clears it and
    // must be stored as an empty name, not replaced by the generated one.
    for (const Case& c : {Case{nullptr, generated.c_str()}, Case{"Nori", "Nori"}, Case{"", ""}}) {
        SettingScreen& screen = Open();
        EXPECT_EQ(screen.UsernameInput->GetText(), game.Model().PlayerName());
        if (c.typed != nullptr) {
            screen.UsernameInput->SetText(c.typed);
        }
        // Cleared before each close, so a post logged by an earlier case cannot satisfy the checks
        // below.
        game.log.Clear();
        Close();
        EXPECT_EQ(game.Model().PlayerName(), c.stored);
        EXPECT_THAT(game.PlayerFile(), HasSubstr(std::string(R"("playerName":")") + c.stored + "\""));
        const std::string body = game.Model().GetPlayer().ToLeaderBoardApiJson();
        EXPECT_THAT(body, HasSubstr(std::string(R"("username":")") + c.stored + "\""));
        // The posted body must equal what the model yields after the close, which shows that the
        // new name was taken over before the post was made.
        EXPECT_TRUE(game.log.Contains("LeaderboardSender: saving..." + body)) << c.stored;
        EXPECT_TRUE(
            game.log.Contains("LeaderboardSender: no portal address is set (setting portalUrl); the post is skipped"));
    }
}

TEST_F(SettingScreenTest, MSwitchesTheMusicAsTheSwitchDoesButNotWhileANameIsTyped)
{
    ASSERT_TRUE(MusicPlays()) << "a new player has music on";
    // Pressed with the settings still closed, so the key has to work without the screen and its
    // toggle.
    game.PressKey(Engine::KeyCode::M);
    EXPECT_FALSE(MusicPlays());
    EXPECT_FALSE(game.Model().GetPlayer().Music());

    SettingScreen& screen = Open();
    EXPECT_FALSE(screen.MusicToggle->IsOn());
    game.PressKey(Engine::KeyCode::M);
    EXPECT_TRUE(MusicPlays());
    EXPECT_TRUE(screen.MusicToggle->IsOn()) << "the open screen shows what M did";

    screen.UsernameInput->ActivateInputField();
    // The field gets a frame to take the focus before the key arrives.
    game.Frame();
    game.PressKey(Engine::KeyCode::M);
    EXPECT_TRUE(MusicPlays()) << "an M typed into the name is a letter";
}

TEST_F(SettingScreenTest, ALongNameIsDrawnOnlyInsideTheNameField)
{
    SettingScreen& screen = Open();
    // Lets the screen finish opening, so that the field's corners are final when they are
    // measured.
    game.RunFor(1.0F);
    screen.UsernameInput->ActivateInputField();
    game.input.InjectText("TheQuickBrownFoxJumpsOverTheLazyDogTwice");
    game.Frames(2);
    // Brings the layout up to date with the typed text before the elements to be drawn are
    // collected.
    Engine::Canvas::ForceUpdateCanvases(game.world);

    const auto corners = screen.UsernameInput->GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
    // The rectangle takes a position and a size, so width and height are the differences between
    // opposite corners.
    const Engine::Rect field(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    const Engine::Text* label = screen.UsernameInput->TextComponent();
    bool drawn = false;
    for (const Engine::CanvasElement& element : Engine::CollectCanvasElements(game.world)) {
        if (element.graphic == label) {
            // Without this flag the test would also pass if the label were never found among the
            // drawn elements.
            drawn = true;
            ASSERT_TRUE(element.clip.has_value()) << "the text is cut at the field";
            // The clip may exceed the field by half a pixel on either side, which leaves room for
            // rounding.
            EXPECT_GE(element.clip->x, field.x - 0.5F);
            EXPECT_LE(element.clip->x + element.clip->width, field.x + field.width + 0.5F);
        }
    }
    EXPECT_TRUE(drawn);
}

// Not derived from SettingScreenTest, whose constructor starts a game at once; here the player
// file must be in place before loading.
class StoredSwitchesTest : public ::testing::Test {};

TEST_F(StoredSwitchesTest, TheStoredSwitchesAreAppliedOnceThePlayerIsLoaded)
{
    struct Case {
        bool music;
        bool sound;
    };
    // Music starts off and sounds on without a player, so each case turns one of them round.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        std::string file;
        {
            GameSceneFixture first;
            first.Start();
            first.Model().GetPlayer().Music(c.music);
            first.Model().GetPlayer().Sound(c.sound);
            first.Model().Save();
            // Read while the first game still exists. Its scope then ends, so the second game is
            // built without the first one running.
            file = first.PlayerFile();
        }
        GameSceneFixture game;
        Engine::Storage::WriteTextAtomically(game.data.Path() / "player.json", file);
        // Loads in two steps instead of calling Start, so that the managers can be examined
        // between the scenes and the player.
        game.LoadScenes();
        EXPECT_FALSE(game.Context().MusicManager().Enabled()) << "as built, until the player is in";
        EXPECT_TRUE(game.Context().SoundManager().Enabled()) << "as built, until the player is in";
        game.LoadDefinitions();
        // With Case{true, false} both managers have to change from their built state; with
        // Case{false, true} both have to stay as they were.
        EXPECT_EQ(game.Context().MusicManager().Enabled(), c.music);
        EXPECT_EQ(game.Context().SoundManager().Enabled(), c.sound);
    }
}

class SettingScreenPortalTest : public SettingScreenTest {
protected:
    // A closed port: the post at close fails at once.
    SettingScreenPortalTest() : SettingScreenTest(WithPortal("https://127.0.0.1:9/"))
    {
        previous = Engine::Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener is shared by the whole process and the lambda holds this object's address, so
    // leaving it installed would let later tests call into a destroyed fixture.
    ~SettingScreenPortalTest() override { Engine::Browser::SetOpener(previous); }

    std::vector<std::string> opened;
    Engine::Browser::Opener previous;
};

TEST_F(SettingScreenPortalTest, TheLegalPagesOpenFromTheButtonsAndTheLinksLeadToThem)
{
    SettingScreen& screen = Open();
    game.Press(screen.EulaButton);
    game.Press(screen.PrivacyButton);
    EXPECT_THAT(opened, ElementsAre("https://127.0.0.1:9/en/eula", "https://127.0.0.1:9/en/privacy"));
    ASSERT_TRUE(screen.LegalText);
    EXPECT_TRUE(screen.LegalText->GetGameObject().ActiveSelf());
    std::vector<std::string> links;
    for (const Engine::TextLink& link : screen.LegalText->Links()) {
        links.push_back(link.id);
    }
    EXPECT_THAT(links, ElementsAre("https://127.0.0.1:9/en/eula", "https://127.0.0.1:9/en/privacy"));

    // Clicks across the legal line, as a player's would land on its words.
    opened.clear();
    const auto corners = screen.LegalText->GetRectTransform().GetWorldCorners();
    // Clicks a grid over the text's rectangle, beginning 4 pixels inside and moving 12 across and
    // 10 up, so the test need not know where the words fall. Press and release get a frame each,
    // as in a real click.
    for (float y = corners[0].y + 4.0F; y < corners[1].y; y += 10.0F) {
        for (float x = corners[0].x + 4.0F; x < corners[2].x; x += 12.0F) {
            game.input.InjectMouseMove({x, y});
            game.input.InjectMouseButtonDown(0, {x, y});
            game.Frame();
            game.input.InjectMouseButtonUp(0, {x, y});
            game.Frame();
        }
    }
    // Many points hit the same link, so a set drops the repeats. It also sorts them, which puts
    // the eula before the privacy page whatever the order of the clicks.
    const std::set<std::string> reached(opened.begin(), opened.end());
    EXPECT_THAT(reached, ElementsAre("https://127.0.0.1:9/en/eula", "https://127.0.0.1:9/en/privacy"));
}

// Both buttons stay on the screen but cannot be pressed, while the line of links is hidden
// altogether.
TEST_F(SettingScreenTest, WithoutAPortalTheLegalPagesAreNotOffered)
{
    SettingScreen& screen = Open();
    EXPECT_FALSE(screen.EulaButton->Interactable());
    EXPECT_FALSE(screen.PrivacyButton->Interactable());
    EXPECT_FALSE(screen.LegalText->GetGameObject().ActiveSelf());
}

} // namespace
