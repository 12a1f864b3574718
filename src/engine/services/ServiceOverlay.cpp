/*
 * Builds the service panels' interface in code and keeps it usable while a panel is up. The
 * helpers are meant to be nested: an area or box comes first, then a picture, label or button is
 * put on the object it made. A ServicePanel holds the input from being enabled until being
 * disabled and polls the back keys in between. ServiceOverlayRoot looks at the panels below it in
 * its own update and switches the overlay's event system to match.
 */
#include "engine/services/ServiceOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void ServicePanel::OnEnable()
{
    // The panel's own address identifies the capture, so OnDisable must release with the same
    // pointer. In a world without an input service nothing is captured.
    if (Input* input = GetWorld().FindService<Input>()) {
        input->Capture(this);
    }
}

void ServicePanel::Update()
{
    const Input* input = GetWorld().FindService<Input>();
    if (input == nullptr || !OnBack) {
        return;
    }
    // This panel has itself captured the input, so its own key reads need this guard. It lives
    // until the function returns, the handler's call included.
    const Input::ReadThroughCapture readThrough(*input);
    if (input->GetKeyDown(KeyCode::Escape) || input->GetKeyDown(KeyCode::AcBack)) {
        // A copy: the handler may hide this panel, which leaves the callback where it is.
        const std::function<void()> onBack = OnBack;
        onBack();
    }
}

void ServicePanel::OnDisable()
{
    if (Input* input = GetWorld().FindService<Input>()) {
        input->ReleaseCapture(this);
    }
}

void ServiceOverlayRoot::Update()
{
    auto* own = GetGameObject().GetComponent<EventSystem>();
    if (own == nullptr) {
        return;
    }
    bool panelUp = false;
    for (ServicePanel* panel : GetGameObject().GetComponentsInChildren<ServicePanel>()) {
        panelUp = panelUp || panel->IsActiveAndEnabled();
    }
    if (!panelUp) {
        if (own->IsEnabled()) {
            own->SetEnabled(false);
        }
        return;
    }
    bool another = false;
    for (EventSystem* system : GetWorld().FindObjectsOfType<EventSystem>()) {
        another = another || (system != own && system->IsActiveAndEnabled());
    }
    // Acts only when the state is wrong: on beside another active system goes off, off with no
    // other goes on. The remaining two combinations already fit.
    if (own->IsEnabled() == another) {
        own->SetEnabled(!another);
    }
}

namespace ServiceUi {

GameObject& CreateOverlayRoot(World& world, const std::string& name)
{
    GameObject& root = world.CreateGameObject(name);
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1280.0F, 720.0F});
    // Halfway between width and height: a tall phone gets the same scale as the wide window.
    scaler.SetMatchWidthOrHeight(0.5F);
    root.AddComponent<EventSystem>().SetEnabled(false);
    root.AddComponent<ServiceOverlayRoot>();
    world.DontDestroyOnLoad(root);
    return root;
}

RectTransform& Area(GameObject& parent, const std::string& name, const Vector2& anchorMin, const Vector2& anchorMax,
    const Vector2& offsetMin, const Vector2& offsetMax)
{
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5F, 0.5F});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

// Anchor and pivot are the same point, so position is the gap between matching points of child and
// parent: with an anchor x of 1 and a position x of -20, the right edge stands 20 units inside the
// parent's right edge.
RectTransform& Box(GameObject& parent, const std::string& name, const Vector2& anchor, const Vector2& position,
    const Vector2& size)
{
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Image& Picture(RectTransform& area, const std::shared_ptr<Sprite>& sprite, const Color& color, bool sliced)
{
    auto& image = area.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    // A sprite without a border has nothing to slice, so it keeps its aspect even when slicing was
    // asked for. With no sprite the image type is left alone.
    if (sprite && sliced && sprite->Border() != Vector4::zero) {
        image.SetType(Image::Type::Sliced);
    } else if (sprite) {
        image.SetPreserveAspect(true);
    }
    return image;
}

Text& Label(RectTransform& area, std::string_view text, int fontSize, const Color& color, TextAnchor alignment,
    bool bold)
{
    auto& label = area.GetGameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(bold ? Text::FontStyle::Bold : Text::FontStyle::Normal);
    // Labels never catch the pointer: the button or the shade under them does.
    label.SetRaycastTarget(false);
    return label;
}

Button& LabelledButton(RectTransform& area, std::string_view label, const std::shared_ptr<Sprite>& sprite,
    const Color& color, const Color& labelColor, int fontSize)
{
    // With a sprite the tint is white, so that its own colours show; the given colour serves only
    // as the flat face without one.
    Image& face = Picture(area, sprite, sprite ? Color::white : color, true);
    auto& button = area.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    RectTransform& caption = Area(area.GetGameObject(), "Label", {0.0F, 0.0F}, {1.0F, 1.0F}, {8.0F, 6.0F},
        {-8.0F, 0.0F});
    Label(caption, label, fontSize, labelColor, TextAnchor::MiddleCenter, true);
    return button;
}

} // namespace ServiceUi

} // namespace Engine
