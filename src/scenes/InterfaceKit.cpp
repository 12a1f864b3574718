/*
 * Builds interface elements as child objects of a given parent, in layers. Area and Fixed make
 * bare rectangles, Label, Fill and Picture put one graphic on an existing object, and the buttons,
 * switch, panel and text field combine the two. The returned references point at components that
 * already hang in the object tree and serve for further set-up. Labels and icons give up the
 * pointer, so that a click reaches the control's own picture beneath them.
 */
#include "scenes/InterfaceKit.h"

#include "scenes/SceneAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui_toolkit/CanvasAspectMatcher.h"

#include <algorithm>

namespace Scenes::InterfaceKit {

namespace {

// The interface's square of reference, which the screen's shorter side fills.
constexpr float ReferenceSide = 720.0F;

// Any colour other than Green gets `button_normal`, so a colour added to the enum would look like
// that until it has a case here.
std::string ButtonSprite(ButtonColour colour)
{
    return colour == ButtonColour::Green ? "button_green_normal" : "button_normal";
}

// Puts the image and the button on one object and makes that image the button's target graphic.
// Callers add the icon and label as children afterwards, which draws them over it.
Engine::Button& ButtonBody(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& sprite, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position)
{
    Engine::RectTransform& rect = Fixed(parent, name, anchor, size, position);
    Engine::Image& image = Picture(world, rect.GetGameObject(), sprite);
    auto& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&image);
    return button;
}

} // namespace

// Offsets are added to the anchored corners, `offsetMin` to the lower left and `offsetMax` to the
// upper right. An inset therefore takes a positive minimum and a negative maximum, such as {12,
// 10} and {-12, -4}; two zeros cover the anchored area exactly.
Engine::RectTransform& Area(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchorMin,
    Engine::Vector2 anchorMax, Engine::Vector2 offsetMin, Engine::Vector2 offsetMax)
{
    auto& rect = parent.CreateChild(name).AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

Engine::RectTransform& Fixed(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
    Engine::Vector2 size, Engine::Vector2 position)
{
    auto& rect = parent.CreateChild(name).AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    // With both anchors on one point the size delta is the full size; between separate anchors it
    // would be added to their distance.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Text& Label(Engine::RectTransform& rect, const std::string& text, int size, Engine::TextAnchor alignment,
    const Engine::Color& color, bool bold)
{
    auto& label = rect.GetGameObject().AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    // A label over a button would otherwise catch the clicks meant for the button.
    label.SetRaycastTarget(false);
    if (bold) {
        label.SetFontStyle(Engine::Text::FontStyle::Bold);
    }
    return label;
}

Engine::Image& Fill(Engine::GameObject& object, const Engine::Color& color, bool blocks)
{
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(blocks);
    return image;
}

// Adds the image even when the sprite cannot be loaded, so callers still get a component to set
// up; it then has no sprite and keeps its default type.
Engine::Image& Picture(Engine::World& world, Engine::GameObject& object, const std::string& sprite,
    float pixelsPerUnitMultiplier)
{
    auto& image = object.AddComponent<Engine::Image>();
    if (auto picture = LoadSprite(world, sprite)) {
        const Engine::Vector4& border = picture->Border();
        // Worked out before the sprite is handed over, because `picture` can no longer be read
        // after the move. One side above zero is enough to slice.
        const bool bordered = border.x > 0.0F || border.y > 0.0F || border.z > 0.0F || border.w > 0.0F;
        image.SetSprite(std::move(picture));
        if (bordered) {
            image.SetType(Engine::Image::Type::Sliced);
            image.SetPixelsPerUnitMultiplier(pixelsPerUnitMultiplier);
        }
    }
    return image;
}

Engine::Image& Icon(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& sprite, Engine::Vector2 anchor, float size, Engine::Vector2 position)
{
    Engine::RectTransform& rect = Fixed(parent, name, anchor, {size, size}, position);
    Engine::Image& image = Picture(world, rect.GetGameObject(), sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

Engine::GameObject& Panel(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    Engine::Vector2 size, Engine::Vector2 position)
{
    Engine::RectTransform& rect = Fixed(parent, name, {0.5F, 0.5F}, size, position);
    Picture(world, rect.GetGameObject(), "panel").SetRaycastTarget(true);
    return rect.GetGameObject();
}

LabelledButton TextButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& text, ButtonColour colour, Engine::Vector2 anchor, Engine::Vector2 size,
    Engine::Vector2 position, int fontSize)
{
    // On a button 80 high the label runs from 10 to 76, so its middle is at 43, 3 above the
    // button's own centre.
    Engine::Button& button = ButtonBody(world, parent, name, ButtonSprite(colour), anchor, size, position);
    // The lower lip of the button's sprite is its shadow; the label sits on the face above it.
    Engine::Text& label = Label(
        Area(button.GetGameObject(), "Label", {0.0F, 0.0F}, {1.0F, 1.0F}, {12.0F, 10.0F}, {-12.0F, -4.0F}), text,
        fontSize, Engine::TextAnchor::MiddleCenter, Lettering, true);
    return {button, label};
}

LabelledButton IconTextButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& icon, const std::string& text, ButtonColour colour, Engine::Vector2 anchor, Engine::Vector2 size,
    Engine::Vector2 position, int fontSize)
{
    Engine::Button& button = ButtonBody(world, parent, name, ButtonSprite(colour), anchor, size, position);
    // The icon leaves 32 units of the height free and stops growing at 60: a height of 80 gives
    // 48, a height of 100 gives 60 and not 68. The height must be above 32, or the size comes out
    // zero or negative.
    const float iconSize = std::min(size.y - 32.0F, 60.0F);
    // A 48 icon has its centre at 20 + 24 = 44 and spans 20 to 68 from the left edge; the label
    // starts at 48 + 28 = 76, 8 units further on. The lift of 3 puts the icon level with the
    // label's middle, which the uneven insets of 10 and 4 raise by the same amount.
    Icon(world, button.GetGameObject(), "Icon", icon, {0.0F, 0.5F}, iconSize, {20.0F + iconSize / 2.0F, 3.0F});
    Engine::Text& label = Label(
        Area(button.GetGameObject(), "Label", {0.0F, 0.0F}, {1.0F, 1.0F}, {iconSize + 28.0F, 10.0F}, {-14.0F, -4.0F}),
        text, fontSize, Engine::TextAnchor::MiddleCenter, Lettering, true);
    return {button, label};
}

Engine::Button& RoundButton(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& icon, Engine::Vector2 anchor, float size, Engine::Vector2 position)
{
    Engine::Button& button = ButtonBody(world, parent, name, "button_round_normal", anchor, {size, size}, position);
    Icon(world, button.GetGameObject(), "Icon", icon, {0.5F, 0.5F}, size * 0.56F, {0.0F, 2.0F});
    return button;
}

// The off picture is the switch's body and takes the pointer. The on picture is a child stretched
// over it and becomes the toggle's graphic, the part that follows its state, so the off picture
// need not be swapped.
Engine::Toggle& Switch(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position)
{
    Engine::RectTransform& rect = Fixed(parent, name, anchor, size, position);
    Engine::Image& off = Picture(world, rect.GetGameObject(), "toggle_off");
    off.SetPreserveAspect(true);
    auto& toggle = rect.GetGameObject().AddComponent<Engine::Toggle>();
    toggle.SetTargetGraphic(&off);
    Engine::Image& on = Picture(world, Area(rect.GetGameObject(), "On", {0.0F, 0.0F}, {1.0F, 1.0F}).GetGameObject(),
        "toggle_on");
    on.SetPreserveAspect(true);
    on.SetRaycastTarget(false);
    toggle.SetGraphic(&on);
    return toggle;
}

// The text and the hint get the same inset rectangle, so the hint stands where the typed text will
// start.
Engine::InputField& TextField(Engine::World& world, Engine::GameObject& parent, const std::string& name,
    const std::string& hint, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position, int fontSize)
{
    Engine::RectTransform& rect = Fixed(parent, name, anchor, size, position);
    Engine::Image& background = Picture(world, rect.GetGameObject(), "panel_inset");
    background.SetRaycastTarget(true);
    auto& field = rect.GetGameObject().AddComponent<Engine::InputField>();
    field.SetTargetGraphic(&background);
    // A long text slides inside the field as the caret moves; what slid out is not drawn.
    rect.GetGameObject().AddComponent<Engine::RectMask2D>();
    const Engine::Vector2 inset{22.0F, 8.0F};
    Engine::Text& text = Label(Area(rect.GetGameObject(), "Text", {0.0F, 0.0F}, {1.0F, 1.0F}, inset, -inset), "",
        fontSize, Engine::TextAnchor::MiddleLeft, Ink, true);
    // What the player types is shown as typed, never read as markup.
    text.SetSupportRichText(false);
    text.SetVerticalOverflow(Engine::Text::VerticalWrapMode::Truncate);
    field.SetTextComponent(&text);
    Engine::Text& placeholder = Label(
        Area(rect.GetGameObject(), "Placeholder", {0.0F, 0.0F}, {1.0F, 1.0F}, inset, -inset), hint, fontSize,
        Engine::TextAnchor::MiddleLeft, SoftInk);
    placeholder.SetFontStyle(Engine::Text::FontStyle::Italic);
    field.SetPlaceholder(&placeholder);
    // The caret is placed at the text's left inset, 22 units in from the field's edge, and halfway
    // up the field; at font size 30 it is 38 high.
    Engine::Image& caret = Fill(
        Fixed(rect.GetGameObject(), "Caret", {0.0F, 0.5F}, {3.0F, static_cast<float>(fontSize) + 8.0F}, {inset.x, 0.0F})
            .GetGameObject(),
        Ink, false);
    field.SetCaretGraphic(&caret);
    return field;
}

Engine::GameObject& InterfaceCanvas(Engine::GameObject& object, int sortingOrder)
{
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<Engine::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // On a 1920 × 1080 screen matched by height, one unit is 1080 / 720 = 1.5 pixels.
    scaler.SetReferenceResolution({ReferenceSide, ReferenceSide});
    // Against a square, matching the height of a wide screen and the width of a tall one fits the square's
    // side to the shorter side.
    scaler.SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    object.AddComponent<Utils::CanvasAspectMatcher>();
    return object;
}

} // namespace Scenes::InterfaceKit
