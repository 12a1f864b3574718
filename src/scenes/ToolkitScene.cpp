/*
 * Builds the toolkit demo scene in code: one canvas with a title, a Stats button and three panels,
 * a list on the left, a wheel at the top right and a pager at the bottom right. BuildToolkitScene
 * makes the canvas and its ToolkitDemo component first, because the panel builders store their
 * parts in that component and bind their buttons to its methods. The small helpers at the top each
 * create or fill an object and return a reference to the result, so their calls can be nested.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/services/StatisticsOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ToolkitDemo.h"
#include "ui_toolkit/CanvasAspectMatcher.h"
#include "ui_toolkit/DefaultLayoutElementAnimator.h"
#include "ui_toolkit/LABTest.h"
#include "ui_toolkit/LabElementTest.h"
#include "ui_toolkit/RouletteInfiniteScrollBehaviour.h"
#include "ui_toolkit/SnapToScroll.h"
#include "ui_toolkit/ToggleStatsOverlay.h"

#include <fmt/core.h>

#include <array>
#include <memory>
#include <string>

namespace Scenes {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector2;

// The canvas scales with the screen from this size, so the sizes and offsets below are in units of
// a 1280 by 720 layout.
constexpr Vector2 ReferenceResolution{1280.0F, 720.0F};
// Taken from ToolkitDemo so that the number buttons made here stay within the range its StopOn
// accepts.
constexpr int WheelUnits = ToolkitDemo::WheelUnits;
// The wheel's viewport is four of these wide, 560, and its strip of three copies is eighteen wide,
// 2520.
constexpr float WheelUnitWidth = 140.0F;
constexpr int Pages = ToolkitDemo::Pages;
constexpr float PageWidth = 560.0F;
constexpr Vector2 RowSize{560.0F, 44.0F};

const Color Backdrop{0.11F, 0.13F, 0.20F, 1.0F};
const Color Ink{0.16F, 0.14F, 0.20F, 1.0F};
const Color Paper{1.0F, 1.0F, 1.0F, 1.0F};
// One colour for each wheel unit; a larger WheelUnits without more colours here would leave the
// added entries without a chosen colour. The pager's cards borrow from the same array.
const std::array<Color, WheelUnits> UnitColors{Color(0.93F, 0.33F, 0.31F, 1.0F), Color(0.98F, 0.66F, 0.20F, 1.0F),
    Color(0.98F, 0.86F, 0.30F, 1.0F), Color(0.42F, 0.77F, 0.38F, 1.0F), Color(0.30F, 0.62F, 0.90F, 1.0F),
    Color(0.62F, 0.45F, 0.85F, 1.0F)};

// A rectangle stretched between two anchors of its parent, `offsetMin` and `offsetMax` in from them.
RectTransform& Area(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
    Vector2 offsetMin = Vector2::zero, Vector2 offsetMax = Vector2::zero)
{
    auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    // Offsets are signed along the parent's axes, so an inset from the right or top edge is
    // negative. Against the top edge, {24, -58} and {-24, -14} give a band 44 high that starts 14
    // below it.
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

// A rectangle of a fixed size, its centre `position` from the anchor point.
RectTransform& Fixed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
    Vector2 position = Vector2::zero)
{
    auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
    // Both anchors fall on one point, so the size delta is the whole size and does not change with
    // the parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Puts a text on the rectangle's own object. It takes no raycasts, so a press on a button's
// caption reaches the button's image instead of stopping at the text.
Engine::Text& Label(RectTransform& rect, const std::string& text, int size, TextAnchor alignment, const Color& color,
    bool bold = false)
{
    auto& label = rect.GetGameObject().AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    if (bold) {
        label.SetFontStyle(Engine::Text::FontStyle::Bold);
    }
    return label;
}

// Adds an image to the object. With a null sprite it stays a plain rectangle of the colour; the
// sliced type is set only along with a sprite, whose borders it needs.
Engine::Image& Fill(GameObject& object, std::shared_ptr<Engine::Sprite> sprite, const Color& color)
{
    auto& image = object.AddComponent<Engine::Image>();
    if (sprite) {
        image.SetSprite(std::move(sprite));
        image.SetType(Engine::Image::Type::Sliced);
    }
    image.SetColor(color);
    return image;
}

// Makes a button with a stretched caption. The object is named after its text, which
// BuildPagerPanel relies on to find its buttons again. Only the size is set here: the caller or a
// layout group must place the button.
Engine::Button& MakeButton(Engine::World& world, GameObject& parent, const std::string& text, Vector2 size)
{
    GameObject& object = parent.CreateChild(text);
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    auto& image = Fill(object, LoadSprite(world, "button_normal"), Paper);
    image.SetPixelsPerUnitMultiplier(2.0F);
    auto& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&image);
    Label(Area(object, "Label", Vector2::zero, Vector2::one), text, 20, TextAnchor::MiddleCenter, Paper, true);
    return button;
}

// A panel with a heading, in its parent's area between the anchors.
GameObject& Panel(Engine::World& world, GameObject& parent, const std::string& name, const std::string& heading,
    Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax)
{
    RectTransform& rect = Area(parent, name, anchorMin, anchorMax, offsetMin, offsetMax);
    Fill(rect.GetGameObject(), LoadSprite(world, "panel"), Paper).SetPixelsPerUnitMultiplier(2.0F);
    // The heading takes the band from 14 to 58 below the panel's top, so content of the callers
    // has to start lower.
    Label(Area(rect.GetGameObject(), "Heading", {0, 1}, {1, 1}, {24, -58}, {-24, -14}), heading, 26,
        TextAnchor::MiddleLeft, Ink, true);
    return rect.GetGameObject();
}

// A viewport that clips what it shows and scrolls it with the finger.
Engine::ScrollRect& Viewport(Engine::World& world, RectTransform& rect, bool horizontal)
{
    GameObject& object = rect.GetGameObject();
    Fill(object, LoadSprite(world, "panel_inset"), Paper).SetPixelsPerUnitMultiplier(2.0F);
    object.AddComponent<Engine::RectMask2D>();
    auto& scroll = object.AddComponent<Engine::ScrollRect>();
    // Exactly one axis scrolls: passing false for horizontal turns vertical scrolling on.
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(!horizontal);
    return scroll;
}

// Makes the row that the list panel hands to LABTest as its template. It is created through the
// world's CreateTemplate and not as a child of the canvas, so it is not itself a row of the list.
Engine::GameObject& RowTemplate(Engine::World& world)
{
    GameObject& templ = world.CreateTemplate("LabRow");
    templ.AddComponent<RectTransform>().SetSizeDelta(RowSize);
    Fill(templ, LoadSprite(world, "button_green_normal"), Paper).SetPixelsPerUnitMultiplier(3.0F);
    templ.AddComponent<Engine::CanvasGroup>();
    templ.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(
        Utils::LayoutAnimator::DefaultLayoutElementAnimator::CreateFadeController(0.25F));
    auto& element = templ.AddComponent<Utils::LayoutAnimator::LabElementTest>();
    // The caption starts empty and is reached through the element's Label reference.
    element.Label = Label(Area(templ, "Text", Vector2::zero, Vector2::one, {20, 0}, {-20, 0}), "", 20,
        TextAnchor::MiddleLeft, Paper, true);
    return templ;
}

// Builds the left panel from the top down in bands: heading to 58, keys to 118, status to 148,
// then the viewport from 156 to 20 above the bottom edge. A change to one band has to be carried
// on to those below it.
void BuildListPanel(Engine::World& world, GameObject& canvas, ToolkitDemo& demo)
{
    GameObject& panel = Panel(world, canvas, "LayoutAnimator", "Layout animator", {0, 0}, {0.5F, 1}, {20, 20},
        {-10, -84});
    Label(Area(panel, "Keys", {0, 1}, {1, 1}, {24, -118}, {-24, -58}),
        "A add · S remove · D remove all · F add all\nQ next and add · W remove and back · E set all", 17,
        TextAnchor::UpperLeft, Ink);
    auto& status = Label(Area(panel, "Status", {0, 1}, {1, 1}, {24, -148}, {-24, -118}), "", 18, TextAnchor::MiddleLeft,
        Color(0.45F, 0.30F, 0.15F, 1.0F));

    RectTransform& view = Area(panel, "Viewport", {0, 0}, {1, 1}, {20, 20}, {-20, -156});
    Engine::ScrollRect& scroll = Viewport(world, view, false);
    scroll.SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    RectTransform& content = Area(view.GetGameObject(), "Content", {0, 1}, {1, 1});
    // The pivot on the top edge keeps the first row in place while the content grows downwards.
    content.SetPivot({0.5F, 1.0F});
    content.SetAnchoredPosition(Vector2::zero);
    auto& layout = content.GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding(Engine::RectOffset{0, 0, 10, 10});
    layout.SetSpacing(6.0F);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    // With control and expansion off on both axes, the group only positions the rows and leaves
    // them their own RowSize.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Fits the content's height to its rows, which gives the scroll view its range. Three full
    // rows need 3 * 44 + 2 * 6 + 20 of padding, or 164.
    content.GetGameObject().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content);

    auto& lab = panel.AddComponent<Utils::LayoutAnimator::LABTest>();
    lab.VirtualLayoutParent = content;
    lab.Template = RowTemplate(world).GetComponent<Utils::LayoutAnimator::LabElementTest>();
    lab.StatusLabel = status;
    demo.Lab = lab;
    // The reference cast throws std::bad_cast for any other kind of transform; the panel has a
    // RectTransform because Area added one.
    demo.ListPanel = dynamic_cast<RectTransform&>(panel.GetTransform());
}

// Builds the upper right panel: a strip of numbered tiles behind a fixed marker, the buttons that
// drive it and a line for the result.
void BuildWheelPanel(Engine::World& world, GameObject& canvas, ToolkitDemo& demo)
{
    GameObject& panel = Panel(world, canvas, "Roulette", "Roulette wheel", {0.5F, 0.5F}, {1, 1}, {10, 8}, {-20, -84});
    RectTransform& view = Fixed(panel, "Wheel", {0.5F, 0.5F}, {WheelUnitWidth * 4.0F, 96}, {0, 20});
    Engine::ScrollRect& scroll = Viewport(world, view, true);
    // The scroll view itself neither holds the strip at its ends nor lets it glide on after a
    // drag.
    scroll.SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    scroll.SetInertia(false);

    // Three copies of the units, from x 0 of the strip, one unit apart.
    RectTransform& strip = Fixed(view.GetGameObject(), "Strip", {0.5F, 0.5F}, {WheelUnitWidth * WheelUnits * 3, 96});
    // With the pivot on the left edge, the strip's x tells where its first tile begins, whatever
    // the strip's length.
    strip.SetPivot({0.0F, 0.5F});
    for (int i = 0; i < WheelUnits * 3; ++i) {
        // The number repeats with each copy: tiles 1, 7 and 13 all stand for unit 1 and show "2".
        const int unit = i % WheelUnits;
        // Each tile is 132 wide in a slot of 140, which leaves a gap of 8. Tile 0 is centred at 70
        // and tile 7 at 1050.
        RectTransform& tile = Fixed(strip.GetGameObject(), fmt::format("Unit{0}", i), {0, 0.5F},
            {WheelUnitWidth - 8.0F, 84}, {WheelUnitWidth * (static_cast<float>(i) + 0.5F), 0});
        // Tiles take no raycasts, so a drag that starts on one lands on the viewport's image.
        Fill(tile.GetGameObject(), nullptr, UnitColors[static_cast<std::size_t>(unit)]).SetRaycastTarget(false);
        Label(Area(tile.GetGameObject(), "Number", Vector2::zero, Vector2::one), std::to_string(unit + 1), 44,
            TextAnchor::MiddleCenter, Paper, true);
    }
    scroll.SetContent(&strip);
    // The unit under the marker is the one the wheel rests on.
    auto& marker =
        Fixed(view.GetGameObject(), "Marker", {0.5F, 0.5F}, {6, 96}).GetGameObject().AddComponent<Engine::Image>();
    marker.SetColor(Ink);
    marker.SetRaycastTarget(false);

    auto& wheel = view.GetGameObject().AddComponent<Utils::RouletteInfiniteScrollBehaviour>();
    wheel.UnitWidth = WheelUnitWidth;
    // Counts the tiles on the strip, 18, and not the six different numbers.
    wheel.UnitCount = WheelUnits * 3;
    // The strip's left edge sits on the viewport's centre at x 0; half a unit more centres unit 0.
    wheel.Offset = WheelUnitWidth / 2.0F;
    wheel.InfiniteScrollSpeed = 1400.0F;
    wheel.Acceleration = 3.0F;
    // Starts on tile 6, the first of the middle copy, which shows "1" and has a full copy on
    // either side. The wheel's fields are set before this so that PositionOf can draw on them.
    strip.SetLocalPosition({wheel.PositionOf(WheelUnits), 0.0F, 0.0F});
    demo.Wheel = wheel;
    demo.WheelPanel = dynamic_cast<RectTransform&>(panel.GetTransform());

    // The row reaches from 50 to 98 above the panel's bottom and the result line from 13 to 43, so
    // they do not overlap.
    auto& row = Fixed(panel, "Controls", {0.5F, 0.0F}, {WheelUnitWidth * 4.0F, 48}, {0, 74});
    auto& buttons = row.GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    buttons.SetSpacing(8.0F);
    // The buttons keep the sizes given to MakeButton: 110 + 6 * 58 and six gaps of 8 make 506,
    // which fits the row's 560.
    buttons.SetChildControlWidth(false);
    buttons.SetChildControlHeight(false);
    buttons.SetChildForceExpandWidth(false);
    buttons.SetChildForceExpandHeight(false);
    buttons.SetChildAlignment(TextAnchor::MiddleCenter);
    MakeButton(world, row.GetGameObject(), "Spin", {110, 48}).OnClick().AddPersistentListener(demo, &ToolkitDemo::Spin);
    for (int unit = 0; unit < WheelUnits; ++unit) {
        // The caption counts from 1 but the bound argument from 0, so the button "3" calls
        // StopOn(2).
        MakeButton(world, row.GetGameObject(), std::to_string(unit + 1), {58, 48})
            .OnClick()
            .AddPersistentListener(demo, &ToolkitDemo::StopOn, unit);
    }
    demo.WheelStatus = Label(Fixed(panel, "Result", {0.5F, 0.0F}, {WheelUnitWidth * 4.0F, 30}, {0, 28}),
        "Spin, then stop it on a number (R, 1 to 6)", 18, TextAnchor::MiddleCenter, Ink);
}

// Builds the lower right panel: a strip of cards, each as wide as the view with its gap, two
// buttons to turn them and a line for the page.
void BuildPagerPanel(Engine::World& world, GameObject& canvas, ToolkitDemo& demo)
{
    GameObject& panel = Panel(world, canvas, "Pager", "Snapping pager", {0.5F, 0}, {1, 0.5F}, {10, 20}, {-20, -8});
    RectTransform& view = Fixed(panel, "Pages", {0.5F, 0.5F}, {PageWidth, 150}, {0, 4});
    Engine::ScrollRect& scroll = Viewport(world, view, true);
    // Unlike the wheel, the pages have a first and a last, and the strip cannot be dragged beyond
    // them.
    scroll.SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    RectTransform& strip = Fixed(view.GetGameObject(), "Strip", {0.5F, 0.5F}, {PageWidth * Pages, 150});
    strip.SetPivot({0.0F, 0.5F});
    for (int page = 0; page < Pages; ++page) {
        // Cards are 536 wide in slots of 560. Page 0 is centred at 280 and page 4 at 2520 on a
        // strip of 2800.
        RectTransform& card = Fixed(strip.GetGameObject(), fmt::format("Page{0}", page), {0, 0.5F},
            {PageWidth - 24.0F, 126}, {PageWidth * (static_cast<float>(page) + 0.5F), 0});
        // The shift by three makes pages 0 to 4 use colours 3, 4, 5, 0 and 1.
        Fill(card.GetGameObject(), nullptr, UnitColors[static_cast<std::size_t>((page + 3) % WheelUnits)])
            .SetRaycastTarget(false);
        Label(Area(card.GetGameObject(), "Title", Vector2::zero, Vector2::one), fmt::format("Page {0}", page + 1), 40,
            TextAnchor::MiddleCenter, Paper, true);
    }
    scroll.SetContent(&strip);
    auto& pager = view.GetGameObject().AddComponent<Utils::SnapToScroll>();
    pager.UnitSize = PageWidth;
    pager.UnitCount = Pages;
    // The strip's left edge on the viewport's centre at x 0; half a page more fills the view with page 0.
    pager.Offset = PageWidth / 2.0F;
    strip.SetLocalPosition({pager.PositionOf(0), 0.0F, 0.0F});
    demo.Pager = pager;
    demo.PagerPanel = dynamic_cast<RectTransform&>(panel.GetTransform());

    MakeButton(world, panel, "<", {64, 48}).OnClick().AddPersistentListener(demo, &ToolkitDemo::PreviousPage);
    MakeButton(world, panel, ">", {64, 48}).OnClick().AddPersistentListener(demo, &ToolkitDemo::NextPage);
    // The lookup goes by the captions used above, so a caption and its lookup must change
    // together.
    auto* previous = dynamic_cast<RectTransform*>(&panel.FindChild("<")->GetTransform());
    auto* next = dynamic_cast<RectTransform*>(&panel.FindChild(">")->GetTransform());
    previous->SetAnchors({0.5F, 0}, {0.5F, 0});
    // Half a button in from the view's edge: the centre at -248 puts the button's left side at
    // -280, level with the pages. The other button mirrors it, and the status line, 150 to either
    // side, fits between them.
    previous->SetAnchoredPosition({-PageWidth / 2.0F + 32.0F, 40});
    next->SetAnchors({0.5F, 0}, {0.5F, 0});
    next->SetAnchoredPosition({PageWidth / 2.0F - 32.0F, 40});
    demo.PageStatus = Label(Fixed(panel, "PageStatus", {0.5F, 0.0F}, {300, 30}, {0, 40}), "", 18,
        TextAnchor::MiddleCenter, Ink);
}

} // namespace

// Fills the given scene. The canvas components come first, then the demo component, then the
// panels that refer to it.
void BuildToolkitScene(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
    // Hidden until F3 or the Stats button shows it.
    scene.CreateGameObject("Statistics").AddComponent<Engine::StatisticsOverlay>();

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(ReferenceResolution);
    canvas.AddComponent<Utils::CanvasAspectMatcher>();
    // Made as the canvas's first child, so the title and panels created later are drawn over it.
    Fill(Area(canvas, "Backdrop", Vector2::zero, Vector2::one).GetGameObject(), nullptr, Backdrop)
        .SetRaycastTarget(false);
    Label(Area(canvas, "Title", {0, 1}, {1, 1}, {24, -76}, {-180, -12}), "Interface toolkit", 34,
        TextAnchor::MiddleLeft, Paper, true);

    // Added before the panels are built, since they take it by reference for their fields and
    // click listeners.
    auto& demo = canvas.AddComponent<ToolkitDemo>();
    auto& stats = canvas.AddComponent<ToggleStatsOverlay>();
    auto& statsButton = MakeButton(world, canvas, "Stats", {130, 48});
    auto& statsRect = dynamic_cast<RectTransform&>(statsButton.GetTransform());
    statsRect.SetAnchors({1, 1}, {1, 1});
    // The centre of a 130 by 48 button: its right side is 24 from the canvas's edge and its left
    // side 154, clear of the title, which ends at 180.
    statsRect.SetAnchoredPosition({-89, -44});
    statsButton.OnClick().AddPersistentListener(stats, &ToggleStatsOverlay::ToggleActive);

    // The panels leave the top 84 units to the title and the Stats button. Each builder fills its
    // own fields of the demo, so none depends on another having run.
    BuildListPanel(world, canvas, demo);
    BuildWheelPanel(world, canvas, demo);
    BuildPagerPanel(world, canvas, demo);
}

} // namespace Scenes
