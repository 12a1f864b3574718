/*
 * Offers a revival after a failed level, against a countdown, and leads to one of two ends. Init
 * resets the screen and binds its buttons, and Update runs the countdown. Coins or a video lead to
 * ContinueGame, which restarts the run; closing, Back, a failed video or the end of the countdown
 * lead to FinishGame, which returns to the main screen. Both ends set _ended, which the handlers
 * and the video callbacks check so that one opening ends only once.
 */
#include "screens/LevelFailedScreen.h"

#include "screens/ButtonBinding.h"
#include "screens/MainScreen.h"
#include "screens/TopMenu.h"

#include "definitions/DefinitionsModel.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "player/PlayerModel.h"
#include "popups/PopupManager.h"
#include "services/IAdManager.h"
#include "services/LeaderboardSender.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

LevelFailedScreen::LevelFailedScreen(const LevelFailedScreen& other) = default;

namespace {

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value)
{
    if (Engine::Button* target = button.Get()) {
        target->SetInteractable(value);
    }
}

// Whole seconds, halves rounded up, never below zero: the last half second reads 0, not -0.
std::string Seconds(float seconds) { return std::to_string(std::lround(std::max(seconds, 0.0F))); }

} // namespace

void LevelFailedScreen::Init()
{
    // The same screen object is opened again, so the state left by the last opening has to be
    // cleared.
    timeLeft = CountdownSeconds;
    timeOut = false;
    usingVideo = false;
    _ended = false;
    SetText(countDownText, Seconds(timeLeft));
    SetText(UseCoinsButtonText, fmt::format("Revive\nWith {0}\nCoins", BuyBackValue));
    RefreshTopMenu();

    auto& context = Context();
    const auto& player = context.PlayerModel().GetPlayer();
    const auto& definitions = context.DefinitionsModel().Definitions();
    // Without loaded definitions the total reads 0.
    const std::int32_t total = definitions ? definitions->GameDefinition().VideoAdsRevivalCount() : 0;
    SetText(RevivasRemaingText, fmt::format("Revivas Remaing: {0}/{1}", player.RemainingVideoAdsRevivals(), total));

    const bool hasRevivals = player.HasVideoAdsRevivals();
    // A video needs a revival left and either an interstitial that is ready or a player with
    // automatic videos, who needs none.
    SetInteractable(VideoRewardButton,
        hasRevivals && (context.AdManager().IsInterstitialReady() || player.HasAutoVideoAds()));
    // The screen is reused: an offer that was used up at an earlier opening is back after a finished game.
    SetText(VideoRewardButtonText, hasRevivals ? "Revive\nWith\nVideo" : "No more video revivals");
    const bool hasCoins = player.HasCoins(BuyBackValue);
    SetInteractable(UseCoinsButton, hasCoins);
    if (!hasCoins) {
        // Replaces the price text set above.
        SetText(UseCoinsButtonText, "Not enough coins");
    }

    Screens::BindClick(VideoRewardButton.Get(), *this, &LevelFailedScreen::OnVideoRewardButtonClicked);
    Screens::BindClick(UseCoinsButton.Get(), *this, &LevelFailedScreen::OnUseCoinsButtonClicked);
    Screens::BindClick(CloseButton.Get(), *this, &LevelFailedScreen::OnCloseButtonClicked);
}

void LevelFailedScreen::Update()
{
    PopupBehaviour::Update();
    // The countdown stands still while a video is up or the application is paused.
    if (usingVideo || _ended || _applicationPaused) {
        return;
    }
    if (timeLeft > 0.0F) {
        // May go below zero: 0.01 left and a frame of 0.016 give -0.006, shown as 0. The game is
        // then finished in the next update.
        timeLeft -= GetWorld().GetTime().DeltaTime();
        SetText(countDownText, Seconds(timeLeft));
    } else if (!timeOut) {
        timeOut = true;
        FinishGame();
    }
}

void LevelFailedScreen::OnBackButtonPressed()
{
    // Back is ignored during a video, whose callback decides how the offer ends.
    if (!_ended && !usingVideo) {
        FinishGame();
    }
}

void LevelFailedScreen::OnUseCoinsButtonClicked()
{
    if (_ended) {
        return;
    }
    Context().PlayerModel().SpendCoins(BuyBackValue);
    ContinueGame();
}

void LevelFailedScreen::OnVideoRewardButtonClicked()
{
    if (!_ended) {
        ReviveByVideo(VideoPlacement);
    }
}

void LevelFailedScreen::OnCloseButtonClicked()
{
    if (!_ended) {
        FinishGame();
    }
}

void LevelFailedScreen::ReviveByVideo(std::string_view placement)
{
    // Disabled at once so that a second press cannot ask for another video.
    SetInteractable(VideoRewardButton, false);
    auto& context = Context();
    auto& model = context.PlayerModel();
    // Automatic videos use up a revival as a watched one does, but show nothing and leave the
    // watch count alone.
    if (model.GetPlayer().HasAutoVideoAds()) {
        Engine::Debug::Log("OnVideoRewardClaimed Fake");
        model.UseVideoAdsRevivals();
        ContinueGame();
        return;
    }
    usingVideo = true;
    // The callbacks hold a handle, not this, because they may run after the screen is gone.
    const Engine::Ref<LevelFailedScreen> self(*this);
    context.AdManager().ShowInterstitial(
        std::string(placement),
        [self] {
            LevelFailedScreen* screen = self.Get();
            // Coins or the close button can still end the offer during the video; its late reward
            // is then dropped.
            if (screen == nullptr || screen->_ended) {
                return;
            }
            screen->usingVideo = false;
            auto& playerModel = screen->Context().PlayerModel();
            playerModel.GetPlayer().IncVideoWatchCount();
            Engine::Debug::Log("OnVideoRewardClaimed");
            playerModel.UseVideoAdsRevivals();
            screen->ContinueGame();
        },
        [self](const std::string& text) {
            LevelFailedScreen* screen = self.Get();
            if (screen == nullptr || screen->_ended) {
                return;
            }
            screen->usingVideo = false;
            SetInteractable(screen->VideoRewardButton, true);
            Engine::Debug::Log("Video reward failed: " + text);
            screen->FinishGame();
        });
}

void LevelFailedScreen::ContinueGame()
{
    // Set first, so that nothing called below can end the offer a second time.
    _ended = true;
    Engine::Debug::Log("Game continue");
    auto& context = Context();
    auto& model = context.PlayerModel();
    // Only the health points are reset here; unlike FinishGame, this method leaves the score and
    // the video revivals alone.
    model.ResetHealthPoints();
    model.SaveAt("the revival of a failed level");
    context.GameManager().RestartGame();
    PostToLeaderboard();
    RefreshTopMenu();
    OnClosePopup();
}

void LevelFailedScreen::FinishGame()
{
    _ended = true;
    Engine::Debug::Log("Game end");
    auto& context = Context();
    auto& model = context.PlayerModel();
    // The run is over, so the score and video revivals start afresh along with the health points,
    // and the save comes after all three.
    model.ResetScore();
    model.ResetVideoAdsRevivals();
    model.ResetHealthPoints();
    model.SaveAt("the end of a failed level");
    PostToLeaderboard();
    OnClosePopup();
    // Opened after this screen has begun to close.
    context.PopupManager().Open<MainScreen>().Init();
}

void LevelFailedScreen::PostToLeaderboard()
{
    // Both ends call this after their resets and before closing, so the player data sent is the
    // new state and the coroutine starts while the screen is still open.
    const LeaderboardSender sender(GetWorld());
    StartCoroutine(sender.CallLogin(Context().PlayerModel().GetPlayer().ToLeaderBoardApiJson()));
}

void LevelFailedScreen::RefreshTopMenu()
{
    if (::TopMenu* menu = TopMenu.Get()) {
        menu->UpdateTopMenu(Context().PlayerModel());
    }
}
