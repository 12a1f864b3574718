/*
 * Builds the on-screen touch areas the runner is steered with and hands back their rectangles. The
 * canvas comes first and carries a run visibility component and the canvas group it is given; the
 * jump area and two row buttons then become its children. None of the three has a button component
 * or a click listener here, so the caller has to read touches against the returned rectangles.
 */
#include "scenes/RunnerControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/RunControlsVisibility.h"
#include "scenes/InterfaceKit.h"
#include "scenes/SceneAssets.h"

namespace Scenes::RunnerControls {

namespace {

// Anchors, pivot and size stay at the component's defaults here, so each caller sets what it
// needs.
Engine::RectTransform& Rect(Engine::GameObject& parent, const char* name)
{
    Engine::GameObject& object = parent.CreateChild(name);
    return object.AddComponent<Engine::RectTransform>();
}

// A round translucent button with an arrow, anchored in the lower-left corner.
Engine::RectTransform& RowButton(Engine::GameObject& canvas, const char* name, float bottom, const char* arrowIcon)
{
    Engine::World& world = canvas.GetWorld();
    Engine::RectTransform& button = Rect(canvas, name);
    button.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    // With anchor and pivot both in the lower-left corner, the position is the distance from that
    // corner to the button's own corner.
    button.SetPivot({0.0F, 0.0F});
    button.SetSizeDelta({ButtonSize, ButtonSize});
    button.SetAnchoredPosition({ButtonMargin, bottom});
    auto& back = button.GetGameObject().AddComponent<Engine::Image>();
    back.SetSprite(LoadSprite(world, "button_round_normal"));
    back.SetColor({1.0F, 1.0F, 1.0F, ButtonOpacity});
    // The picture is only for show and stays out of interface hit tests, as does the arrow below.
    back.SetRaycastTarget(false);
    Engine::RectTransform& arrow = Rect(button.GetGameObject(), "Arrow");
    // The arrow fills the middle 60 % of the button, 57.6 of its 96 units, and follows if
    // ButtonSize changes.
    arrow.SetAnchors({0.2F, 0.2F}, {0.8F, 0.8F});
    arrow.SetSizeDelta({0.0F, 0.0F});
    arrow.SetAnchoredPosition({0.0F, 0.0F});
    auto& icon = arrow.GetGameObject().AddComponent<Engine::Image>();
    icon.SetSprite(LoadSprite(world, arrowIcon));
    // The arrow is more opaque than its button, 0.85 against 0.55, so it stands out over the play
    // field.
    icon.SetColor({1.0F, 1.0F, 1.0F, ButtonOpacity + 0.3F});
    icon.SetRaycastTarget(false);
    return button;
}

} // namespace

Areas CreateAreas(Engine::Scene& scene)
{
    // Buttons keep their size against the shorter side, on tall phones and wide windows alike.
    Engine::GameObject& canvas = InterfaceKit::InterfaceCanvas(scene.CreateGameObject("RunnerControls"), SortingOrder);
    auto& visibility = canvas.AddComponent<RunControlsVisibility>();
    visibility.Group = canvas.AddComponent<Engine::CanvasGroup>();

    Engine::RectTransform& jump = Rect(canvas, "JumpArea");
    jump.SetAnchors({JumpAreaStart, 0.0F}, {1.0F, 1.0F});
    jump.SetSizeDelta({0.0F, 0.0F});
    jump.SetAnchoredPosition({0.0F, 0.0F});
    // The upper button starts at 2 * 24 + 96 = 144 units, one margin above the lower one, which
    // spans 24 to 120.
    Engine::RectTransform& up = RowButton(canvas, "MoveUpArea", 2.0F * ButtonMargin + ButtonSize, "icon_arrow_up");
    Engine::RectTransform& down = RowButton(canvas, "MoveDownArea", ButtonMargin, "icon_arrow_down");
    return {jump, up, down};
}

} // namespace Scenes::RunnerControls
