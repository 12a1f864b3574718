#pragma once

#include "screens/GamePopupBehaviour.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
class InputField;
class Text;
class Toggle;
} // namespace Engine

// The player's settings: music and sound (heard at once), the name the web leaderboard shows, and the
// portal's licence and privacy pages. Closing it, however it is closed and even without a change, takes
// the name, saves the player and posts the record to the leaderboard.
class SettingScreen final : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr std::string_view EulaPath = "/en/eula";
    static constexpr std::string_view PrivacyPath = "/en/privacy";
    // As many characters as the portal's board keeps of a name.
    static constexpr int MaxNameCharacters = 64;

    // Scene set-up.
    Engine::Ref<Engine::Toggle> MusicToggle;
    Engine::Ref<Engine::Toggle> SoundToggle;
    Engine::Ref<Engine::InputField> UsernameInput;
    Engine::Ref<Engine::Button> PrivacyButton;
    Engine::Ref<Engine::Button> EulaButton;
    Engine::Ref<Engine::Button> CloseButton;
    // A rich-text line whose links lead to the two pages; its {base} stands for the portal address.
    Engine::Ref<Engine::Text> LegalText;
    std::string LegalTemplate;

    SettingScreen() = default;
    // Out of line: the handles' types are complete only there.
    SettingScreen(const SettingScreen& other);

    // Right after every opening: the player's name and switches, and the links.
    void Init();
    void MusicChanged(bool value);
    void SoundChanged(bool value);
    void OnEulaButtonClicked();
    void OnPrivacyButtonClicked();
    void OnCloseButtonClicked();
    void OnClose() override;
    // Keeps the switches showing the player's flags when M switches the music while the screen is open.
    void Update() override;

private:
    [[nodiscard]] std::string PortalUrl() const;
    void ShowLegalLine();

    // One registration each for the screen, however often it opens.
    Engine::Connection _musicChanged;
    Engine::Connection _soundChanged;
};
