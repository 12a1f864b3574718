#pragma once

#include <string>

class TopMenu;

namespace Engine {
class Button;
class GameObject;
class Scene;
class World;
} // namespace Engine

// The game's interface: the header bar and the pause panel over the run, and the popup parent with the
// templates of the main, level failed and level success screens.
namespace Scenes::ScreenTemplates {

// Drawing order of the interface's canvases: the header over the run's controls, the screens over both, and
// the floating notification over everything, as what it says (a save that failed) may concern any screen.
inline constexpr int HudSortingOrder = 10;
inline constexpr int PopupSortingOrder = 20;
inline constexpr int NotificationSortingOrder = 30;

// What a screen that leaves the header bar in view keeps clear of it.
inline constexpr float BarClearance = 96.0F;

// The header bar, across the top of `parent`.
TopMenu& BuildTopMenu(Engine::World& world, Engine::GameObject& parent);
// A popup template's root: it fills the parent, fades and scales with its animator, and dims what lies
// behind it (all of the screen, or all but the header bar).
Engine::GameObject& PopupRoot(Engine::World& world, const std::string& name, bool keepsBarInView);

struct GameInterface {
    TopMenu& topMenu;
    Engine::GameObject& pausePanel;
    Engine::Button& resumeButton;
};

// The event system, the header canvas and the popup canvas of the game scene.
GameInterface CreateInterface(Engine::Scene& scene);

} // namespace Scenes::ScreenTemplates
