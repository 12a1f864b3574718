#pragma once

#include "screens/GamePopupBehaviour.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

class TopMenu;

namespace Engine {
class Button;
class Text;
} // namespace Engine

// Shown when the runner has lost all health: for five seconds the player can revive, for 40 coins or by
// watching an advertisement while video revivals remain, and the same stage starts again from its
// beginning with full health. Running out of time, or giving up, ends the game: the score is settled and
// the main screen opens. Either way the player's record goes to the leaderboard.
//
// While an advertisement covers the screen the countdown stands still: the game cannot be settled behind
// the advertisement and then revived by its close. It stands still while the application is paused too
// (a phone in the background, a window out of focus): the offer does not run out unseen.
class LevelFailedScreen final
    : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr std::int32_t BuyBackValue = 40;
    static constexpr float CountdownSeconds = 5.0F;
    static constexpr std::string_view VideoPlacement = "DefaultRewardedVideo";

    // Scene set-up.
    Engine::Ref<Engine::Button> VideoRewardButton;
    Engine::Ref<Engine::Text> VideoRewardButtonText;
    Engine::Ref<Engine::Button> UseCoinsButton;
    Engine::Ref<Engine::Text> UseCoinsButtonText;
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Text> countDownText;
    Engine::Ref<Engine::Text> RevivasRemaingText;
    Engine::Ref<::TopMenu> TopMenu;

    LevelFailedScreen() = default;
    // Out of line: the handles' types are complete only there.
    LevelFailedScreen(const LevelFailedScreen& other);

    // Right after every opening: a fresh countdown and the offers as the player can take them now.
    void Init();
    void Update() override;
    // Back gives up, as the close button does: a screen closed any other way would leave the game with no
    // way on.
    void OnBackButtonPressed() override;
    void OnApplicationPause(bool paused) override { _applicationPaused = paused; }

    void OnUseCoinsButtonClicked();
    void OnVideoRewardButtonClicked();
    void OnCloseButtonClicked();

    [[nodiscard]] float TimeLeft() const noexcept { return timeLeft; }
    [[nodiscard]] bool TimeOut() const noexcept { return timeOut; }
    [[nodiscard]] bool UsingVideo() const noexcept { return usingVideo; }

private:
    void ReviveByVideo(std::string_view placement);
    void ContinueGame();
    void FinishGame();
    void PostToLeaderboard();
    void RefreshTopMenu();

    float timeLeft = CountdownSeconds;
    bool timeOut = false;
    bool usingVideo = false;
    // Revived or finished: each opening ends in exactly one of them.
    bool _ended = false;
    bool _applicationPaused = false;
};
