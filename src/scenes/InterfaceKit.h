#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
class World;
} // namespace Engine

// The pieces the game's screens are built from, in the look of the generated interface sprites: cream
// panels with a dark outline, orange and green buttons, round icon buttons, dark ink on the panels and
// white lettering on the buttons.
namespace Scenes::InterfaceKit {

inline constexpr Engine::Color Ink{0.18F, 0.12F, 0.22F, 1.0F};
inline constexpr Engine::Color SoftInk{0.42F, 0.33F, 0.40F, 1.0F};
inline constexpr Engine::Color Lettering{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr Engine::Color Warning{0.78F, 0.18F, 0.16F, 1.0F};
inline constexpr Engine::Color Dim{0.08F, 0.05F, 0.12F, 0.62F};

enum class ButtonColour { Orange, Green };

// A rectangle stretched between two anchors of its parent, `offsetMin` and `offsetMax` in from them.
Engine::RectTransform& Area(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchorMin,
    Engine::Vector2 anchorMax, Engine::Vector2 offsetMin = {0.0F, 0.0F}, Engine::Vector2 offsetMax = {0.0F, 0.0F});
// A rectangle of a fixed size whose centre lies `position` from the anchor point.
Engine::RectTransform& Fixed(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
    Engine::Vector2 size, Engine::Vector2 position = {0.0F, 0.0F});

Engine::Text& Label(Engine::RectTransform& rect, const std::string& text, int size, Engine::TextAnchor alignment,
    const Engine::Color& color, bool bold = false);
// A flat colour over the rectangle; it catches the pointer when `blocks` is set.
Engine::Image& Fill(Engine::GameObject& object, const Engine::Color& color, bool blocks);
// A generated sprite over the rectangle, sliced when it has a border.
Engine::Image& Picture(Engine::World& world, Engine::GameObject& object, const std::string& sprite,
    float pixelsPerUnitMultiplier = 2.0F);
// An icon sprite in a square of `size`, keeping its proportions.
Engine::Image& Icon(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& sprite, Engine::Vector2 anchor, float size, Engine::Vector2 position = {0.0F, 0.0F});

// A cream panel of `size` around the parent's centre, moved by `position`. It catches the pointer, so a
// click beside a button does not reach what lies behind.
Engine::GameObject& Panel(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    Engine::Vector2 size, Engine::Vector2 position = {0.0F, 0.0F});

// A wide button with its label, for screens that rewrite the label.
struct LabelledButton {
    Engine::Button& button;
    Engine::Text& label;
};
LabelledButton TextButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& text, ButtonColour colour, Engine::Vector2 anchor, Engine::Vector2 size,
    Engine::Vector2 position, int fontSize);
// A wide button with an icon on its left and the label beside it.
LabelledButton IconTextButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& icon, const std::string& text, ButtonColour colour, Engine::Vector2 anchor, Engine::Vector2 size,
    Engine::Vector2 position, int fontSize);
// A round button showing an icon.
Engine::Button& RoundButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& icon, Engine::Vector2 anchor, float size, Engine::Vector2 position);

// An on/off switch of `size`: its knob on the right, in green, while it is on.
Engine::Toggle& Switch(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position);
// A single-line text entry on an inset panel, with a hint shown while it is empty and a caret.
Engine::InputField& TextField(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& hint, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position, int fontSize);

// Makes `object` a root canvas of the game's interface drawn at `sortingOrder`, laid out in units of a
// 720 × 720 square that the screen's shorter side fills: the 16:9 window has 1280 × 720 units, the tall
// phone 720 × 1280, so whatever lies within 360 units of the centre on both axes is on every screen.
Engine::GameObject& InterfaceCanvas(Engine::GameObject& object, int sortingOrder);

} // namespace Scenes::InterfaceKit
