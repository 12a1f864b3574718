/*
 * Fills the settings popup from the player model and writes the user's changes back to it. Init
 * must run after each opening: it loads the name and switches, connects the toggles and buttons,
 * and sets up the portal links. Switch changes go straight through AudioSwitches, while the name
 * stays in the input field until OnClose stores it. Update copies the music flag back to its
 * toggle, so the player model remains the authority for it.
 */
#include "screens/SettingScreen.h"

#include "screens/AudioSwitches.h"
#include "screens/ButtonBinding.h"
#include "screens/ScreenLinks.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/PlayerModel.h"
#include "services/LeaderboardSender.h"

SettingScreen::SettingScreen(const SettingScreen& other) = default;

namespace {

constexpr std::string_view BasePlaceholder = "{base}";

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value)
{
    if (Engine::Button* target = button.Get()) {
        target->SetInteractable(value);
    }
}

} // namespace

std::string SettingScreen::PortalUrl() const
{
    // A missing settings service counts as no portal address, which disables both link buttons and
    // hides the legal line.
    const auto* settings = GetWorld().FindService<Engine::Settings>();
    return settings != nullptr ? settings->PortalUrl : std::string();
}

void SettingScreen::Init()
{
    const auto& player = Context().PlayerModel().GetPlayer();
    if (Engine::InputField* input = UsernameInput.Get()) {
        input->SetCharacterLimit(MaxNameCharacters);
        input->SetTextWithoutNotify(player.PlayerName());
    }
    using Listener = Engine::WidgetEvent<bool>::Listener;
    if (Engine::Toggle* toggle = MusicToggle.Get()) {
        // Set without notifying, because a connection from an earlier opening may still exist and
        // would take this for a click by the player.
        toggle->SetIsOnWithoutNotify(player.Music());
        _musicChanged = toggle->OnValueChanged().Connect(Listener::Bind(this, &SettingScreen::MusicChanged));
    }
    if (Engine::Toggle* toggle = SoundToggle.Get()) {
        toggle->SetIsOnWithoutNotify(player.Sound());
        _soundChanged = toggle->OnValueChanged().Connect(Listener::Bind(this, &SettingScreen::SoundChanged));
    }
    Screens::BindClick(PrivacyButton.Get(), *this, &SettingScreen::OnPrivacyButtonClicked);
    Screens::BindClick(EulaButton.Get(), *this, &SettingScreen::OnEulaButtonClicked);
    Screens::BindClick(CloseButton.Get(), *this, &SettingScreen::OnCloseButtonClicked);
    // Without a portal there are no pages to open.
    const bool portal = !PortalUrl().empty();
    SetInteractable(PrivacyButton, portal);
    SetInteractable(EulaButton, portal);
    ShowLegalLine();
}

void SettingScreen::ShowLegalLine()
{
    Engine::Text* label = LegalText.Get();
    if (label == nullptr) {
        return;
    }
    const std::string portal = PortalUrl();
    label->GetGameObject().SetActive(!portal.empty());
    std::string text = LegalTemplate;
    const std::string base = Screens::ScreenLinks::PortalPageUrl(portal, "");
    // The search resumes behind the inserted address, so inserted text is not scanned again and
    // the loop ends even if the address itself contained the placeholder. With two placeholders in
    // the template, both are replaced in one pass.
    for (auto at = text.find(BasePlaceholder); at != std::string::npos;
         at = text.find(BasePlaceholder, at + base.size())) {
        text.replace(at, BasePlaceholder.size(), base);
    }
    label->SetText(text);
}

void SettingScreen::Update()
{
    GamePopupBehaviour::Update();
    const auto& player = Context().PlayerModel().GetPlayer();
    // Writing the flag without notifying keeps this correction from coming back through
    // MusicChanged and setting the music again.
    if (Engine::Toggle* toggle = MusicToggle.Get(); toggle != nullptr && toggle->IsOn() != player.Music()) {
        toggle->SetIsOnWithoutNotify(player.Music());
    }
}

void SettingScreen::MusicChanged(bool /*value*/)
{
    // The toggle's present state is used instead of the event's value.
    if (Engine::Toggle* toggle = MusicToggle.Get()) {
        Screens::AudioSwitches::SetMusic(Context(), toggle->IsOn());
    }
}

void SettingScreen::SoundChanged(bool /*value*/)
{
    if (Engine::Toggle* toggle = SoundToggle.Get()) {
        Screens::AudioSwitches::SetSound(Context(), toggle->IsOn());
    }
}

void SettingScreen::OnEulaButtonClicked() { Screens::ScreenLinks::OpenPortalPage(PortalUrl(), EulaPath); }

void SettingScreen::OnPrivacyButtonClicked() { Screens::ScreenLinks::OpenPortalPage(PortalUrl(), PrivacyPath); }

void SettingScreen::OnCloseButtonClicked() { OnClosePopup(); }

void SettingScreen::OnClose()
{
    auto& model = Context().PlayerModel();
    if (const Engine::InputField* input = UsernameInput.Get()) {
        // The name goes into the model first, so that both the save and the leaderboard record
        // below carry it.
        model.SetPlayerName(input->GetText());
    }
    model.SaveAt("the closing of the settings");
    const LeaderboardSender sender(GetWorld());
    StartCoroutine(sender.CallLogin(model.GetPlayer().ToLeaderBoardApiJson()));
}
