/*
 * Builds the shop, the two purchase result popups and the settings screen in code, and hands back
 * references to them. Each builder takes a popup root, adds the screen component to it, lays out a
 * panel and stores the controls it makes in the component's fields. Skin cards and packs come from
 * small tables whose order fixes their place on the panel. A skin card also gets a state machine
 * that swaps its price for a toggle label, and it needs its labels in place before those states
 * are described and Init runs.
 */
#include "scenes/ShopTemplates.h"

#include "scenes/InterfaceKit.h"
#include "scenes/ScreenTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/PurchaseResultScreen.h"
#include "screens/SettingScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SkinButtonToggle.h"
#include "screens/TopMenu.h"
#include "ui_toolkit/OpenHyperlinks.h"
#include "ui_toolkit/StateMachineComponent.h"

#include <array>
#include <string>
#include <string_view>

namespace Scenes::ShopTemplates {

namespace {

using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using namespace InterfaceKit;
using PopupRef = Engine::Ref<Corvane::PopupController::PopupBehaviour>;

// A skin card: 150 × 206 units, four in a row.
constexpr Vector2 SkinCardSize{150.0F, 206.0F};
// The card's width plus a gap of 12: four cards take 4 × 150 + 3 × 12 = 636 of the panel's 700
// units.
constexpr float SkinCardStep = 162.0F;
// A pack card: 206 × 112 units, three in a row and two rows.
constexpr Vector2 PackCardSize{206.0F, 112.0F};
constexpr float PackCardStep = 218.0F;
constexpr float PackRowStep = 124.0F;
// An owned skin's "Select" is in the green of the buy buttons; the worn skin's card turns green itself,
// with dark lettering, so that it stands apart from the cream cards around it.
constexpr Engine::Color SelectInk{0.13F, 0.50F, 0.22F, 1.0F};
constexpr Engine::Color WornFace{0.62F, 0.86F, 0.56F, 1.0F};

// One row of the skin table; the member pointer lets a single loop fill four different fields of
// ShopScreen.
struct SkinCard {
    const char* code;
    const char* name;
    Engine::Ref<Engine::Button> ShopScreen::*button;
};

// The offers of the store's six products: what each gives, and its picture.
struct PackCard {
    const char* productId;
    const char* contents;
    const char* icon;
};

// The index decides the place: entries 0 to 2 fill the upper row, 3 to 5 the lower. A seventh
// would be centred at -346 - 56 - 2 × 124 = -650, below the panel's 612 units.
constexpr std::array<PackCard, 6> Packs{{
    {"pack_01", "Extra heart", "icon_heart_full"},
    {"pack_02", "Skip the videos", "icon_video_ad"},
    {"pack_03", "Heart, no videos, 500 coins", "icon_gem"},
    {"coin_01", "500 coins", "icon_coin"},
    {"coin_02", "15,000 coins", "icon_coin"},
    {"coin_03", "50,000 coins", "icon_coin"},
}};

Engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
    Vector2 size, Vector2 position, int fontSize, const Engine::Color& color, bool bold = true)
{
    return Label(Fixed(parent, name, anchor, size, position), text, fontSize, TextAnchor::MiddleCenter, color, bold);
}

// The price with its coin while the skin is for sale, "Select" once it is owned, "Deselect" on a card of
// its own colour while it is worn: the three states of the card's state machine.
void SkinLooks(SkinButtonToggle& toggle, StateMachineComponent& states, Engine::Image& face)
{
    const auto paint = [](Engine::Graphic& graphic, const Engine::Color& colour) {
        return Utils::GraphicsColorizer{colour, {Engine::Ref<Engine::Graphic>(graphic)}};
    };
    Utils::HierarchyState price;
    price.Name = std::string(SkinButtonToggle::PriceState);
    // The widgets are dereferenced here, so Coins, Price and Toggle must be assigned before this
    // runs. Each state lists what it hides as well as what it shows, so it can follow either of
    // the others.
    price.ObjectsToEnable = {toggle.Price->GetGameObject(), toggle.Coins->GetGameObject()};
    price.ObjectsToDisable = {toggle.Toggle->GetGameObject()};
    // Painted back to white because the card may come from the worn state, which leaves it green.
    price.GraphicsToColorize = {paint(face, Engine::Color::white)};
    Utils::HierarchyState owned;
    owned.Name = std::string(SkinButtonToggle::OwnedState);
    owned.ObjectsToEnable = {toggle.Toggle->GetGameObject()};
    owned.ObjectsToDisable = {toggle.Price->GetGameObject(), toggle.Coins->GetGameObject()};
    owned.GraphicsToColorize = {paint(face, Engine::Color::white), paint(*toggle.Toggle, SelectInk)};
    // A copy of owned keeps the same objects shown and hidden; just the name and the colours
    // differ. Assigning the colour list replaces it whole, so the face and the label are both
    // listed again.
    Utils::HierarchyState worn = owned;
    worn.Name = std::string(SkinButtonToggle::WornState);
    worn.GraphicsToColorize = {paint(face, WornFace), paint(*toggle.Toggle, Ink)};
    states.MainStates = {price, owned, worn};
    toggle.States = states;
}

// Makes a whole card: the face, the runner's picture, the name, then the price and toggle widgets
// with their states. The caller stores the returned button on the screen; no click handler is
// attached here.
Engine::Button& SkinButton(Engine::World& world, GameObject& panel, const SkinCard& card, float x)
{
    // The card hangs from the panel's top edge: its centre lies at -92 - 103 = -195, so it reaches
    // from -92 down to -298.
    Engine::RectTransform& rect = Fixed(panel, std::string(card.name) + "Button", {0.5F, 1.0F}, SkinCardSize,
        {x, -92.0F - SkinCardSize.y / 2.0F});
    GameObject& object = rect.GetGameObject();
    Engine::Image& face = Picture(world, object, "panel_inset");
    face.SetRaycastTarget(true);
    auto& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    Icon(world, object, "Runner", std::string("runner_") + card.code + "_walk_0", {0.5F, 1.0F}, 104.0F, {0.0F, -66.0F});
    Caption(object, "Name", card.name, {0.5F, 0.0F}, {140.0F, 26.0F}, {0.0F, 70.0F}, 19, Ink);

    auto& toggle = object.AddComponent<SkinButtonToggle>();
    toggle.Coins = Icon(world, object, "Coin", "icon_coin", {0.5F, 0.0F}, 30.0F, {-40.0F, 34.0F});
    toggle.Price = Label(Fixed(object, "Price", {0.5F, 0.0F}, {84.0F, 30.0F}, {20.0F, 34.0F}), "0", 22,
        TextAnchor::MiddleLeft, Ink, true);
    // Shares the height of the price line, since a card shows one or the other.
    toggle.Toggle = Caption(object, "Toggle", std::string(SkinButtonToggle::SelectText), {0.5F, 0.0F}, {140.0F, 30.0F},
        {0.0F, 34.0F}, 22, SelectInk);
    // The states are described and assigned before Init, so the toggle starts with its state
    // machine in place.
    SkinLooks(toggle, object.AddComponent<StateMachineComponent>(), face);
    toggle.Init();
    return button;
}

// Makes one pack card and returns its product id, buy button and price label together. The label
// starts as PricePending and is part of the result so that the real price can replace that text.
ShopScreen::PackOffer PackButton(Engine::World& world, GameObject& panel, const PackCard& card, float x, float y)
{
    GameObject& object = Fixed(panel, std::string(card.productId), {0.5F, 1.0F}, PackCardSize, {x, y}).GetGameObject();
    Picture(world, object, "panel_inset").SetRaycastTarget(true);
    // Two lines of contents across the top; the picture and the price below them.
    Label(Area(object, "Contents", {0.0F, 1.0F}, {1.0F, 1.0F}, {12.0F, -52.0F}, {-12.0F, -8.0F}), card.contents, 16,
        TextAnchor::MiddleCenter, Ink, true);
    Icon(world, object, "Icon", card.icon, {0.0F, 0.0F}, 44.0F, {42.0F, 32.0F});
    const LabelledButton price = TextButton(world, object, "Buy", std::string(ShopScreen::PricePending),
        ButtonColour::Green, {1.0F, 0.0F}, {124.0F, 50.0F}, {-72.0F, 31.0F}, 19);
    return {card.productId, price.button, price.label};
}

ShopScreen& ShopScreenTemplate(Engine::World& world)
{
    GameObject& root = ScreenTemplates::PopupRoot(world, "ShopScreen", false);
    auto& screen = root.AddComponent<ShopScreen>();
    // The popup covers the whole screen, header bar included, so the shop carries a bar of its
    // own.
    screen.TopMenu = ScreenTemplates::BuildTopMenu(world, root);
    // Half of BarClearance, 48 units down, centres the panel in the space below the bar.
    GameObject& panel = Panel(world, root, "Panel", {700.0F, 612.0F}, {0.0F, -ScreenTemplates::BarClearance / 2.0F});
    Caption(panel, "Heading", "Shop", {0.5F, 1.0F}, {400.0F, 52.0F}, {0.0F, -50.0F}, 40, Ink);
    screen.CloseButton = RoundButton(world, panel, "Close", "icon_close", {1.0F, 1.0F}, 60.0F, {-48.0F, -48.0F});

    const std::array<SkinCard, 4> skins{{{"sashimi", "Sashimi", &ShopScreen::SashimiButton},
        {"uramaki", "Uramaki", &ShopScreen::UramakiButton}, {"california", "California", &ShopScreen::CaliforniaButton},
        {"shrimp", "Shrimp", &ShopScreen::ShrimpButton}}};
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Centres the row of four: i = 0 to 3 gives -243, -81, 81 and 243.
        const float x = (static_cast<float>(i) - 1.5F) * SkinCardStep;
        screen.*skins[i].button = SkinButton(world, panel, skins[i], x);
    }

    Caption(panel, "PacksHeading", "Packs", {0.5F, 1.0F}, {400.0F, 30.0F}, {0.0F, -322.0F}, 22, SoftInk);
    for (std::size_t i = 0; i < Packs.size(); ++i) {
        // Index 4 gives column 1, row 1: x = 0 and y = -346 - 56 - 124 = -526, so the lower row
        // ends at -582, 30 units above the panel's foot.
        const std::size_t column = i % 3;
        const std::size_t row = i / 3;
        const float x = (static_cast<float>(column) - 1.0F) * PackCardStep;
        const float y = -346.0F - PackCardSize.y / 2.0F - PackRowStep * static_cast<float>(row);
        screen.Packs.push_back(PackButton(world, panel, Packs[i], x, y));
    }
    return screen;
}

// Shared by both purchase popups. T must be a component with InfoText and CloseButton fields, and
// CreatePopupTemplates needs it to convert to PopupBehaviour.
template <typename T>
T& PurchaseResultTemplate(Engine::World& world, const std::string& name, const std::string& heading,
    const std::string& info)
{
    GameObject& root = ScreenTemplates::PopupRoot(world, name, false);
    auto& screen = root.AddComponent<T>();
    GameObject& panel = Panel(world, root, "Panel", {500.0F, 300.0F});
    Caption(panel, "Heading", heading, {0.5F, 1.0F}, {440.0F, 50.0F}, {0.0F, -54.0F}, 36, Ink);
    screen.InfoText = Caption(panel, "Info", info, {0.5F, 1.0F}, {440.0F, 70.0F}, {0.0F, -126.0F}, 21, SoftInk);
    screen.CloseButton = TextButton(world, panel, "Ok", "OK", ButtonColour::Green, {0.5F, 0.0F}, {200.0F, 76.0F},
        {0.0F, 66.0F}, 30)
                             .button;
    return screen;
}

// One switch of the settings: its icon, its name and the switch itself.
Engine::Toggle& SwitchRow(Engine::World& world, GameObject& panel, const std::string& name, const std::string& icon,
    float y)
{
    // The name does double duty: it is the caption on view and the prefix of the row's three
    // object names, so changing the wording also renames the objects.
    Icon(world, panel, name + "Icon", icon, {0.5F, 1.0F}, 52.0F, {-212.0F, y});
    Label(Fixed(panel, name + "Caption", {0.5F, 1.0F}, {240.0F, 44.0F}, {-46.0F, y}), name, 28, TextAnchor::MiddleLeft,
        Ink, true);
    return Switch(world, panel, name + "Switch", {0.5F, 1.0F}, {128.0F, 64.0F}, {190.0F, y});
}

SettingScreen& SettingScreenTemplate(Engine::World& world)
{
    // Passing true keeps the header bar in view, so no TopMenu is built here as it is for the
    // shop.
    GameObject& root = ScreenTemplates::PopupRoot(world, "SettingScreen", true);
    auto& screen = root.AddComponent<SettingScreen>();
    // As tall as the main screen under it, or taller, so that none of it shows around the settings.
    GameObject& panel = Panel(world, root, "Panel", {600.0F, 580.0F}, {0.0F, -ScreenTemplates::BarClearance / 2.0F});
    Caption(panel, "Heading", "Settings", {0.5F, 1.0F}, {400.0F, 52.0F}, {0.0F, -50.0F}, 40, Ink);
    screen.CloseButton = RoundButton(world, panel, "Close", "icon_close", {1.0F, 1.0F}, 60.0F, {-48.0F, -48.0F});
    screen.MusicToggle = SwitchRow(world, panel, "Music", "icon_music", -124.0F);
    screen.SoundToggle = SwitchRow(world, panel, "Sound", "icon_sound", -200.0F);

    Caption(panel, "NameCaption", "Your name on the leaderboard", {0.5F, 1.0F}, {480.0F, 28.0F}, {0.0F, -268.0F}, 19,
        SoftInk);
    screen.UsernameInput = TextField(world, panel, "Name", "Type a name", {0.5F, 1.0F}, {480.0F, 64.0F},
        {0.0F, -318.0F}, 26);

    screen.EulaButton = TextButton(world, panel, "Eula", "Licence", ButtonColour::Orange, {0.5F, 0.0F}, {220.0F, 70.0F},
        {-120.0F, 150.0F}, 24)
                            .button;
    screen.PrivacyButton = TextButton(world, panel, "Privacy", "Privacy", ButtonColour::Orange, {0.5F, 0.0F},
        {220.0F, 70.0F}, {120.0F, 150.0F}, 24)
                               .button;

    // Rich text: the links lead to the same pages as the two buttons.
    const auto link = [](std::string_view path, const char* words) {
        // The path becomes a std::string so that + can join it to the literals. The {base} marker
        // stays in the text as it is.
        return "<link=\"{base}" + std::string(path) + "\"><color=#C2410C><b>" + words + "</b></color></link>";
    };
    screen.LegalTemplate = "By playing you accept the " + link(SettingScreen::EulaPath, "licence") + " and the "
        + link(SettingScreen::PrivacyPath, "privacy policy") + " of the Zarezora portal.";
    Engine::Text& legal = Label(Fixed(panel, "Legal", {0.5F, 0.0F}, {520.0F, 60.0F}, {0.0F, 52.0F}), "", 17,
        TextAnchor::MiddleCenter, SoftInk);
    // The label takes the clicks, and OpenHyperlinks finds the link under them.
    legal.SetRaycastTarget(true);
    legal.GetGameObject().AddComponent<Utils::OpenHyperlinks>();
    screen.LegalText = legal;
    return screen;
}

} // namespace

// The braces evaluate from left to right, so the shop is built first and the settings last. The
// screen types differ, and PopupRef brings them to the common popup type.
std::vector<Engine::Ref<Corvane::PopupController::PopupBehaviour>> CreatePopupTemplates(Engine::World& world)
{
    return {PopupRef(ShopScreenTemplate(world)),
        PopupRef(PurchaseResultTemplate<PurchaseCompleteScreen>(world, "PurchaseCompleteScreen", "Thank you!",
            "Your purchase is in. Enjoy!")),
        PopupRef(PurchaseResultTemplate<PurchaseFailedScreen>(world, "PurchaseFailedScreen", "No purchase",
            "The purchase did not go through.\nNothing was charged.")),
        PopupRef(SettingScreenTemplate(world))};
}

} // namespace Scenes::ShopTemplates
