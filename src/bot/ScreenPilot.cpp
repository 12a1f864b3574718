/*
 * Turns what the scene shows into at most one press per call of Next. Look picks what is in front,
 * trying the advertisement panel, then the store panel, then the topmost popup, and hands back a
 * button and its label. Next then holds the press until the front has settled and the button's
 * centre can be hit. Look keeps _shownPopup and the choice made for that showing; Next keeps the
 * front's start time and the last press, so Look has to run first in each call.
 */
#include "bot/ScreenPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupBehaviour.h"
#include "popups/PopupParentBehaviour.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/MainScreen.h"

namespace Bot {

namespace {

using Corvane::PopupController::PopupBehaviour;
using Corvane::PopupController::PopupParentBehaviour;

// Counted in calls of TopPopup, not seconds: after a search that finds nothing, 30 calls return
// null and the 31st searches again.
constexpr int SearchInterval = 30;

// The button when a press on it would do something now, else null.
[[nodiscard]] Engine::Button* Usable(Engine::Button* button)
{
    return button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable() ? button
                                                                                                        : nullptr;
}

[[nodiscard]] Engine::Button* Usable(const Engine::Ref<Engine::Button>& button) { return Usable(button.Get()); }

// A popup that is closing no longer counts, so TopPopup can already pick the one beneath it.
[[nodiscard]] bool Shown(const PopupBehaviour& popup)
{
    return popup.GetGameObject().ActiveInHierarchy() && popup.IsActiveAndEnabled() && !popup.IsClosing();
}

[[nodiscard]] std::optional<Engine::Vector2> Centre(const Engine::Button& button)
{
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&button.GetTransform());
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Relies on corners 0 and 2 being diagonal opposites: (100, 40) and (300, 100) give the centre
    // (200, 70).
    const auto corners = rect->GetWorldCorners();
    return Engine::Vector2{(corners[0].x + corners[2].x) * 0.5F, (corners[0].y + corners[2].y) * 0.5F};
}

// Whether a press at `position` reaches the button: nothing drawn over it takes the press.
[[nodiscard]] bool OnTop(Engine::World& world, const Engine::Button& button, const Engine::Vector2& position)
{
    Engine::EventSystem* events = Engine::EventSystem::Current(world);
    if (events == nullptr) {
        return false;
    }
    const auto hits = events->RaycastAll(position);
    if (hits.empty() || !hits.front().IsValid()) {
        return false;
    }
    // The hit may be a child of the button, such as its label, so the walk goes up the parents.
    // Only the frontmost hit is tried; a button further down the list is covered.
    for (const Engine::GameObject* hit = hits.front().gameObject.Get(); hit != nullptr; hit = hit->Parent()) {
        if (hit == &button.GetGameObject()) {
            return true;
        }
    }
    return false;
}

} // namespace

ScreenPilot::ScreenPilot(std::uint32_t seed, double settleSeconds) : _random(seed), _settleSeconds(settleSeconds) {}

ScreenPilot::~ScreenPilot() = default;

PopupBehaviour* ScreenPilot::TopPopup(Engine::World& world)
{
    if (!_popups) {
        if (_searchWait > 0) {
            --_searchWait;
            return nullptr;
        }
        _searchWait = SearchInterval;
        _popups = world.FindObjectOfType<PopupParentBehaviour>();
        if (!_popups) {
            return nullptr;
        }
    }
    PopupBehaviour* top = nullptr;
    for (const Engine::Ref<PopupBehaviour>& ref : _popups->PopupControllers) {
        PopupBehaviour* popup = ref.Get();
        // The highest sibling index wins; on equal indexes the earlier list entry stays.
        if (popup != nullptr && Shown(*popup)
            && (top == nullptr || popup->GetTransform().GetSiblingIndex() > top->GetTransform().GetSiblingIndex())) {
            top = popup;
        }
    }
    return top;
}

// The cast is unchecked: Look calls this only after a dynamic_cast has shown the popup to be a
// success screen.
void ScreenPilot::ChooseOnSuccess(PopupBehaviour& popup, Engine::Button*& button, std::string_view& what)
{
    auto& screen = static_cast<LevelSuccessScreen&>(popup);
    // Once the video has been pressed, or while its button is unusable, the choice falls through
    // to Continue, so the pilot does not ask twice in one showing.
    if (_wantsDouble && !_askedDouble) {
        if (Engine::Button* video = Usable(screen.VideoRewardButton)) {
            button = video;
            what = "2x Video Ad";
            return;
        }
    }
    button = Usable(screen.CountinueButton);
    what = "Continue";
}

void ScreenPilot::ChooseOnFailed(PopupBehaviour& popup, Engine::Button*& button, std::string_view& what) const
{
    auto& screen = static_cast<LevelFailedScreen&>(popup);
    // The assignment inside the condition is meant: when neither button is usable, `button` ends
    // null and Next presses nothing.
    if ((button = Usable(screen.UseCoinsButton)) != nullptr) {
        what = "Revive With Coins";
    } else if ((button = Usable(screen.VideoRewardButton)) != nullptr) {
        what = "Revive With Video";
    }
    // Otherwise the countdown runs out and ends the game.
}

ScreenPilot::Front ScreenPilot::Look(Engine::World& world, Engine::Button*& button, std::string_view& what)
{
    // The service panels lie above every screen and take all input while they are up.
    if (const auto* ads = world.FindService<Engine::LocalAdNetwork>();
        ads != nullptr && ads->Showing() != Engine::LocalAdNetwork::Show::None) {
        // Until the panel can close, the button stays null but the front is still reported, which
        // keeps the screens beneath from being pressed.
        if (ads->CanClose()) {
            button = Usable(ads->CloseButton());
            what = "Close Advertisement";
        }
        return Front::Advertisement;
    }
    if (const auto* store = world.FindService<Engine::LocalStore>(); store != nullptr
        && store->AwaitingConfirmation() != nullptr && store->Panel() != nullptr
        && store->Panel()->ActiveInHierarchy()) {
        button = Usable(store->BuyButton());
        what = "Confirm Purchase";
        return Front::Store;
    }
    PopupBehaviour* top = TopPopup(world);
    // Not reached while a panel is up, so a success screen that stays on top beneath an
    // advertisement keeps its _askedDouble. The draw is made once per showing; drawing on each
    // call would soon turn every refusal into a yes.
    if (_shownPopup.Get() != top) {
        // A new showing of a screen: on a success screen, decide now whether to take the doubling.
        _shownPopup = top;
        if (dynamic_cast<LevelSuccessScreen*>(top) != nullptr) {
            _wantsDouble = _random.Value() < DoubleChance;
            _askedDouble = false;
        }
    }
    if (top == nullptr) {
        return Front::None;
    }
    if (auto* main = dynamic_cast<MainScreen*>(top)) {
        button = Usable(main->PlayButton);
        what = "Play";
        return Front::MainScreen;
    }
    if (dynamic_cast<LevelSuccessScreen*>(top) != nullptr) {
        ChooseOnSuccess(*top, button, what);
        return Front::Success;
    }
    if (dynamic_cast<LevelFailedScreen*>(top) != nullptr) {
        ChooseOnFailed(*top, button, what);
        return Front::Failed;
    }
    return Front::Other;
}

std::optional<ScreenPress> ScreenPilot::Next(Engine::World& world)
{
    const double now = world.GetTime().UnscaledTime();
    Engine::Button* button = nullptr;
    std::string_view what;
    const Front front = Look(world, button, what);
    // The popup is compared as well as the kind, since two different popups can both be
    // Front::Other and each needs its own wait.
    if (front != _front || _shownPopup.Get() != _frontPopup.Get()) {
        _front = front;
        _frontPopup = _shownPopup;
        _frontSince = now;
    }
    // Both waits must pass. With a settle time of 1.5, a front up since 10.0 and a last press at
    // 10.8, the next press comes at 12.3 at the earliest. The second wait stops a screen that
    // stays up from being pressed on every call.
    if (now - _frontSince < _settleSeconds || now - _lastClick < _settleSeconds) {
        return std::nullopt;
    }
    if (front == Front::Other) {
        _lastClick = now;
        return ScreenPress{std::nullopt, Engine::KeyCode::Escape, "Back"};
    }
    if (button == nullptr) {
        return std::nullopt;
    }
    const std::optional<Engine::Vector2> position = Centre(*button);
    // A covered button does not count as a press: _lastClick stays as it was and the next call
    // tries again.
    if (!position || !OnTop(world, *button, *position)) {
        return std::nullopt;
    }
    // The text must match the label set in ChooseOnSuccess. Marking it only here, after the hit
    // test, keeps the wish alive while the button is covered.
    if (front == Front::Success && what == "2x Video Ad") {
        _askedDouble = true;
    }
    _lastClick = now;
    return ScreenPress{position, std::nullopt, what};
}

} // namespace Bot
