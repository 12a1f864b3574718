#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string_view>

namespace Corvane::PopupController {
class PopupBehaviour;
class PopupParentBehaviour;
} // namespace Corvane::PopupController
namespace Engine {
class Button;
class World;
} // namespace Engine

namespace Bot {

// What the bot would press on a screen: a click at a point, or a key; and what it means, for the log.
struct ScreenPress {
    std::optional<Engine::Vector2> position;
    std::optional<Engine::KeyCode> key;
    std::string_view what;
};

// Works the screens between runs as a player would, by pressing their buttons where they are drawn:
// Play on the main screen; on the success screen now and then the doubling advertisement, then
// continue; on the failed screen a revive for coins when there are enough, by advertisement while one
// can be had, and otherwise nothing, so the countdown ends the game. Advertisement panels are closed
// once their close button works; the store's confirmation is accepted. Any other screen (the shop,
// the settings, a purchase's message) is left with the Back key.
//
// It waits until a screen has been up for a while before pressing, as a person would and so that a
// watcher sees it, and presses only a button that is on top where it is drawn.
class ScreenPilot final {
public:
    // The chance of taking the doubling advertisement on a success screen.
    static constexpr float DoubleChance = 0.5F;

    // `settleSeconds`: how long a screen must have been up before a press.
    ScreenPilot(std::uint32_t seed, double settleSeconds);
    // Out of line: the handles' types are complete only there.
    ~ScreenPilot();
    ScreenPilot(const ScreenPilot&) = delete;
    ScreenPilot& operator=(const ScreenPilot&) = delete;

    // The press this frame calls for, if any.
    [[nodiscard]] std::optional<ScreenPress> Next(Engine::World& world);

private:
    enum class Front { None, Advertisement, Store, MainScreen, Success, Failed, Other };

    [[nodiscard]] Front Look(Engine::World& world, Engine::Button*& button, std::string_view& what);
    [[nodiscard]] Corvane::PopupController::PopupBehaviour* TopPopup(Engine::World& world);
    void ChooseOnSuccess(Corvane::PopupController::PopupBehaviour& popup, Engine::Button*& button,
        std::string_view& what);
    void ChooseOnFailed(Corvane::PopupController::PopupBehaviour& popup, Engine::Button*& button,
        std::string_view& what) const;

    Engine::Random _random;
    double _settleSeconds;
    Engine::Ref<Corvane::PopupController::PopupParentBehaviour> _popups;
    int _searchWait = 0;

    // The topmost screen, and what was decided for this showing of it.
    Engine::Ref<Corvane::PopupController::PopupBehaviour> _shownPopup;
    bool _wantsDouble = false;
    bool _askedDouble = false;
    // What was in front (a panel or that screen) and since when.
    Front _front = Front::None;
    Engine::Ref<Corvane::PopupController::PopupBehaviour> _frontPopup;
    double _frontSince = 0.0;
    double _lastClick = -1.0;
};

} // namespace Bot
