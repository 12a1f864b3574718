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

// Shown when the runner reaches the finish line (the level is already raised): the level's score and
// coins, what the player had before and will have after, and the high score. An advertisement doubles
// the reward once; continue credits it, saves and starts the next level at once. Nothing is credited
// before continue.
class LevelSuccessScreen final
    : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr std::string_view VideoPlacement = "DefaultRewardedVideo";

    // Scene set-up.
    Engine::Ref<::TopMenu> TopMenu;
    Engine::Ref<Engine::Button> VideoRewardButton;
    Engine::Ref<Engine::Text> VideoRewardButtonText;
    Engine::Ref<Engine::Button> CountinueButton;
    Engine::Ref<Engine::Text> currentStageCoinsText;
    Engine::Ref<Engine::Text> currentStageScoreText;
    Engine::Ref<Engine::Text> prevCoinsText;
    Engine::Ref<Engine::Text> prevScoreText;
    Engine::Ref<Engine::Text> finalCoinsText;
    Engine::Ref<Engine::Text> finalScoreText;
    Engine::Ref<Engine::Text> highScoreText;

    LevelSuccessScreen() = default;
    // Out of line: the handles' types are complete only there.
    LevelSuccessScreen(const LevelSuccessScreen& other);

    void Init(std::int32_t score, std::int32_t coins);
    void ApplyDoubleBonus();
    // Back goes on to the next level, as continue does: a screen closed any other way would leave the
    // game with no way on.
    void OnBackButtonPressed() override;

    void OnVideoRewardButtonClicked();
    void OnCountinueButtonClicked();

    [[nodiscard]] bool HasDoubled() const noexcept { return hasDoubled; }
    [[nodiscard]] std::int32_t CurrentStageScore() const noexcept { return currentStageScore; }
    [[nodiscard]] std::int32_t CurrentStageCoins() const noexcept { return currentStageCoins; }

private:
    void DoubleByVideo(std::string_view placement);
    void UpdateContent();
    [[nodiscard]] std::int32_t Multiplier() const noexcept { return hasDoubled ? 2 : 1; }

    std::int32_t currentStageScore = 0;
    std::int32_t currentStageCoins = 0;
    bool hasDoubled = false;
    // Credited once per opening, however often the button is pressed.
    bool _credited = false;
};
