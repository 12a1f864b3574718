#pragma once

class TopMenu;

namespace Engine {
class Button;
class GameObject;
class Scene;
} // namespace Engine

// The game's interface: the header bar and the pause panel over the run, and the popup parent with the
// templates of the main, level failed and level success screens.
namespace Scenes::ScreenTemplates {

// Drawing order of the interface's canvases: the header over the run's controls, the screens over both.
inline constexpr int HudSortingOrder = 10;
inline constexpr int PopupSortingOrder = 20;

struct GameInterface {
    TopMenu& topMenu;
    Engine::GameObject& pausePanel;
    Engine::Button& resumeButton;
};

// The event system, the header canvas and the popup canvas of the game scene.
GameInterface CreateInterface(Engine::Scene& scene);

} // namespace Scenes::ScreenTemplates
