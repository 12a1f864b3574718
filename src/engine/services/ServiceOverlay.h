#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class World;

// How the service stand-ins' panels look. The engine knows no art of its own: the host hands over the
// game's sprites, and without them the panels are drawn in flat colours, as readable.
struct ServicePanelStyle {
    std::shared_ptr<Sprite> Panel; // sliced frame of a dialog
    std::shared_ptr<Sprite> PanelInset; // sliced well inside a dialog
    std::shared_ptr<Sprite> Button; // sliced, for the ordinary choice
    std::shared_ptr<Sprite> ConfirmButton; // sliced, for the choice that goes ahead
    std::shared_ptr<Sprite> RoundButton;
    std::shared_ptr<Sprite> CloseIcon;
    std::shared_ptr<Sprite> AdvertiserPicture;
    std::shared_ptr<Sprite> RewardPicture;

    Color Shade{0.09F, 0.05F, 0.09F, 0.9F};
    Color PanelColor{1.0F, 0.965F, 0.89F, 1.0F};
    Color InsetColor{1.0F, 0.89F, 0.70F, 1.0F};
    Color Ink{0.23F, 0.14F, 0.22F, 1.0F};
    Color Accent{0.48F, 0.29F, 0.55F, 1.0F};
    Color ButtonColor{1.0F, 0.64F, 0.23F, 1.0F};
    Color ConfirmColor{0.37F, 0.82F, 0.41F, 1.0F};
    Color OnButton = Color::white;
    Color OnShade{1.0F, 0.97F, 0.90F, 1.0F};
};

// The modal part of a service panel: while its object is active it takes all input (Input::Capture) and
// turns Esc and the phone's Back button into OnBack.
class ServicePanel final : public Behaviour {
public:
    ServicePanel() = default;
    ServicePanel(const ServicePanel&) = default;

    std::function<void()> OnBack;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

// On the overlay's root. Without an event system nothing could press a panel's buttons and the player
// would be stuck, so the overlay brings one, which is on while one of its panels is up and the world has
// no other. It is switched in this component's own update: a panel hides from inside a click, and an
// event system switched off in the middle of delivering that click would lose the pointer it works on.
class ServiceOverlayRoot final : public Behaviour {
public:
    ServiceOverlayRoot() = default;
    ServiceOverlayRoot(const ServiceOverlayRoot&) = default;

    void Update() override;
};

// Builds the service stand-ins' interface in code: a persistent canvas above everything else (the
// game's interface included), sized by a scaler for 1280 x 720 that fits tall screens as well, and
// small helpers for the pieces the panels are made of.
namespace ServiceUi {

// Above every canvas of the game.
constexpr int SortingOrder = 30000;

// A root object kept across scene loads, with the canvas, its scaler and a (disabled) event system that
// a panel switches on when the world has none of its own.
GameObject& CreateOverlayRoot(World& world, const std::string& name);

// A child rectangle between two anchors of its parent, inset by the given offsets.
RectTransform& Area(GameObject& parent, const std::string& name, const Vector2& anchorMin, const Vector2& anchorMax,
    const Vector2& offsetMin = Vector2::zero, const Vector2& offsetMax = Vector2::zero);
// A child rectangle of a fixed size, placed at an anchor of its parent (its pivot there too).
RectTransform& Box(GameObject& parent, const std::string& name, const Vector2& anchor, const Vector2& position,
    const Vector2& size);

// A sprite, sliced when it has a border; a flat colour without one.
Image& Picture(RectTransform& area, const std::shared_ptr<Sprite>& sprite, const Color& color, bool sliced);
Text& Label(RectTransform& area, std::string_view text, int fontSize, const Color& color,
    TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
// A button with a centred label over a sliced sprite (or a flat colour).
Button& LabelledButton(RectTransform& area, std::string_view label, const std::shared_ptr<Sprite>& sprite,
    const Color& color, const Color& labelColor, int fontSize);

} // namespace ServiceUi

} // namespace Engine
