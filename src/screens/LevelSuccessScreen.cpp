/*
 * Shows the reward of a cleared level and pays it out on continue. Init resets the state of the
 * opening, and UpdateContent works out the figures from the player's present totals plus the
 * reward times Multiplier. A claimed video only sets hasDoubled and redraws; coins and score reach
 * the player's record in OnCountinueButtonClicked alone, which uses the same Times and Multiplier,
 * so what is credited matches what was shown.
 */
#include "screens/LevelSuccessScreen.h"

#include "screens/ButtonBinding.h"
#include "screens/TopMenu.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "player/PlayerModel.h"
#include "player/Saturating.h"
#include "services/IAdManager.h"

#include <string>

LevelSuccessScreen::LevelSuccessScreen(const LevelSuccessScreen& other) = default;

namespace {

using Game::Model::Player::SaturatingAdd;

void SetNumber(const Engine::Ref<Engine::Text>& label, std::int32_t value)
{
    if (Engine::Text* target = label.Get()) {
        target->SetText(std::to_string(value));
    }
}

// The reward as credited: like the player's own counts, it stops at the ends of its range.
std::int32_t Times(std::int32_t value, std::int32_t multiplier)
{
    // Widened to 64 bits before multiplying: 1,500,000,000 doubled is 3,000,000,000, which 32 bits
    // cannot hold, and only then brought back into range.
    return SaturatingAdd(0, std::int64_t{value} * multiplier);
}

} // namespace

void LevelSuccessScreen::Init(std::int32_t score, std::int32_t coins)
{
    currentStageScore = score;
    currentStageCoins = coins;
    // Both flags must be cleared before UpdateContent: a reused screen would otherwise show the
    // last opening's doubling, and a _credited left true would make continue return at once.
    hasDoubled = false;
    _credited = false;
    UpdateContent();
    auto& context = Context();
    if (::TopMenu* menu = TopMenu.Get()) {
        menu->UpdateTopMenu(context.PlayerModel());
    }
    Screens::BindClick(VideoRewardButton.Get(), *this, &LevelSuccessScreen::OnVideoRewardButtonClicked);
    // A player with HasAutoVideoAds can claim without an advertisement being ready, because
    // DoubleByVideo shows them none.
    if (Engine::Button* button = VideoRewardButton.Get()) {
        button->SetInteractable(
            context.AdManager().IsInterstitialReady() || context.PlayerModel().GetPlayer().HasAutoVideoAds());
    }
    if (Engine::Text* label = VideoRewardButtonText.Get()) {
        label->SetText("2x Video Ad");
    }
    Screens::BindClick(CountinueButton.Get(), *this, &LevelSuccessScreen::OnCountinueButtonClicked);
}

void LevelSuccessScreen::ApplyDoubleBonus()
{
    // Set before the redraw, which reads it through Multiplier. A repeated call leaves the factor
    // at 2.
    hasDoubled = true;
    UpdateContent();
}

void LevelSuccessScreen::UpdateContent()
{
    const auto& model = Context().PlayerModel();
    const std::int32_t m = Multiplier();
    const std::int32_t currentScore = model.GetPlayer().CurrentScore();
    SetNumber(highScoreText, model.HighScore());
    SetNumber(currentStageCoinsText, currentStageCoins);
    SetNumber(currentStageScoreText, currentStageScore);
    // With 100 coins before and 30 earned, this shows 130, or 160 once doubled, while the previous
    // count stays at 100 because nothing is credited yet.
    SetNumber(finalCoinsText, SaturatingAdd(model.Coins(), Times(currentStageCoins, m)));
    SetNumber(finalScoreText, SaturatingAdd(currentScore, Times(currentStageScore, m)));
    SetNumber(prevCoinsText, model.Coins());
    SetNumber(prevScoreText, currentScore);
}

void LevelSuccessScreen::OnVideoRewardButtonClicked() { DoubleByVideo(VideoPlacement); }

void LevelSuccessScreen::DoubleByVideo(std::string_view placement)
{
    Engine::Debug::Log("OnVideoRewardClaimed clicked");
    // Disabled before the advertisement is asked for, so a second press cannot ask for another.
    if (Engine::Button* button = VideoRewardButton.Get()) {
        button->SetInteractable(false);
    }
    auto& context = Context();
    if (context.PlayerModel().GetPlayer().HasAutoVideoAds()) {
        Engine::Debug::Log("OnVideoRewardClaimed Fake");
        if (Engine::Text* label = VideoRewardButtonText.Get()) {
            label->SetText("Claimed!");
        }
        ApplyDoubleBonus();
        return;
    }
    // The callback holds a handle, not this, because the screen may be gone by the time the
    // advertisement ends.
    const Engine::Ref<LevelSuccessScreen> self(*this);
    context.AdManager().ShowInterstitial(
        std::string(placement),
        [self] {
            LevelSuccessScreen* screen = self.Get();
            // An advertisement that ends after continue must not double figures already paid out.
            if (screen == nullptr || screen->_credited) {
                return;
            }
            screen->Context().PlayerModel().GetPlayer().IncVideoWatchCount();
            Engine::Debug::Log("OnVideoRewardClaimed");
            if (Engine::Text* label = screen->VideoRewardButtonText.Get()) {
                label->SetText("Claimed!");
            }
            screen->ApplyDoubleBonus();
        },
        [](const std::string& text) { Engine::Debug::Log("OnVideoRewardFailed: " + text); });
}

void LevelSuccessScreen::OnCountinueButtonClicked()
{
    if (_credited) {
        return;
    }
    // Set before crediting, so a second press or Back finds the reward taken.
    _credited = true;
    auto& context = Context();
    auto& model = context.PlayerModel();
    const std::int32_t m = Multiplier();
    model.AddCoins(Times(currentStageCoins, m));
    model.AddScore(Times(currentStageScore, m));
    // Saved after both additions, so one save holds the coins and the score together.
    model.SaveAt("the reward of a cleared level");
    OnClosePopup();
    context.GameManager().StartGame();
}

void LevelSuccessScreen::OnBackButtonPressed() { OnCountinueButtonClicked(); }
