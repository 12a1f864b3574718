/*
 * Builds the game's interface in code: the header bar, the pause panel, the popup screens and the
 * floating notification. CreateInterface is the entry; it sets up one canvas each for the bar, the
 * popups and the notification, and returns what the caller needs to drive the bar and the pause
 * panel. The screens are made as templates in the template store and handed to the popup parent as
 * a list. While building, each screen's component gets references to the texts and buttons it will
 * work with, so a renamed or moved element needs no lookup by name.
 */
#include "scenes/ScreenTemplates.h"

#include "scenes/InterfaceKit.h"
#include "scenes/SceneAssets.h"
#include "scenes/ShopTemplates.h"
#include "scenes/TemplateStore.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "popups/PopupAnimatorController.h"
#include "popups/PopupParentBehaviour.h"
#include "screens/FloatingNotificationTextBehaviour.h"
#include "screens/HealthImage.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelList.h"
#include "screens/LevelListItem.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/MainScreen.h"
#include "screens/PopupBackButtonHandler.h"
#include "screens/TopMenu.h"
#include "ui_toolkit/DefaultLayoutElementAnimator.h"

#include <array>
#include <string>

namespace Scenes::ScreenTemplates {

namespace {

using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using namespace InterfaceKit;

// The header bar: 72 units high, 12 in from the top and the sides.
constexpr float BarInset = 12.0F;
// The screens lay themselves out by BarClearance, so the assertion below ties it to the bar: 12
// above, 72 of bar and 12 below make 96. Changing one measure alone stops the build.
constexpr float BarHeight = 72.0F;
constexpr float LevelRowWidth = 76.0F;
static_assert(BarClearance == BarInset + BarHeight + 12.0F);

// One heart of the header: the full and the empty picture in the same place.
HealthImage& Heart(Engine::World& world, GameObject& bar, int index, float centreFromRight)
{
    // The anchor is the middle of the bar's right edge, so the distance from the right goes in as
    // a negative x.
    Engine::RectTransform& rect = Fixed(bar, "Health" + std::to_string(index + 1), {1.0F, 0.5F}, {38.0F, 38.0F},
        {-centreFromRight, 0.0F});
    auto& heart = rect.GetGameObject().AddComponent<HealthImage>();
    heart.OnImage = Icon(world, rect.GetGameObject(), "On", "icon_heart_full", {0.5F, 0.5F}, 38.0F).GetGameObject();
    heart.OffImage = Icon(world, rect.GetGameObject(), "Off", "icon_heart_empty", {0.5F, 0.5F}, 38.0F).GetGameObject();
    // Hearts start empty. The switch comes after both pictures are assigned, because it chooses
    // between them.
    heart.SetTurnOn(false);
    return heart;
}

} // namespace

// From the right: the shop button, four hearts, the video revivals, the coins; the name takes the rest.
// It fits the 696 units a tall phone leaves it, with room for a name of a dozen letters.
TopMenu& BuildTopMenu(Engine::World& world, GameObject& parent)
{
    // The bar hangs from the top edge and stretches with the width: its offsets put the lower edge
    // 84 below the top and the upper edge 12 below.
    Engine::RectTransform& bar = Area(parent, "TopMenu", {0.0F, 1.0F}, {1.0F, 1.0F}, {BarInset, -BarInset - BarHeight},
        {-BarInset, -BarInset});
    GameObject& object = bar.GetGameObject();
    // The bar's background takes part in hit tests, so a click between its elements ends at the
    // bar and does not reach what lies behind.
    Picture(world, object, "panel").SetRaycastTarget(true);
    auto& menu = object.AddComponent<TopMenu>();
    menu.Shop = RoundButton(world, object, "Shop", "icon_shop", {1.0F, 0.5F}, 58.0F, {-42.0F, 0.0F});
    const std::array<Engine::Ref<HealthImage>*, 4> hearts{&menu.health1, &menu.health2, &menu.health3, &menu.health4};
    // health1 is the leftmost heart: its centre is 100 + 41 * 3 = 223 from the right edge, and
    // health4 is at 100. At 38 wide, the hearts have gaps of 3.
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        *hearts[i] = Heart(world, object, static_cast<int>(i), 100.0F + 41.0F * static_cast<float>(3 - i));
    }
    menu.remainingVideoAds = Label(
        Area(object, "VideoRevivals", {1.0F, 0.0F}, {1.0F, 1.0F}, {-338.0F, 0.0F}, {-250.0F, 0.0F}), "VR: 0/0", 20,
        TextAnchor::MiddleCenter, Ink, true);
    // The icon covers 422 to 462 from the right, between the coin count, which starts at 418, and
    // the name, which ends at 470. Moving one of them means checking its neighbours.
    Icon(world, object, "CoinIcon", "icon_coin", {1.0F, 0.5F}, 40.0F, {-442.0F, 0.0F});
    menu.coins = Label(Area(object, "Coins", {1.0F, 0.0F}, {1.0F, 1.0F}, {-418.0F, 0.0F}, {-342.0F, 0.0F}), "0", 24,
        TextAnchor::MiddleLeft, Ink, true);
    // One line: the menu ends a name too long for the bar with an ellipsis rather than spilling over the
    // coins.
    Engine::Text& name = Label(
        Area(object, "PlayerName", {0.0F, 0.0F}, {1.0F, 1.0F}, {22.0F, 18.0F}, {-470.0F, -18.0F}), "", 22,
        TextAnchor::MiddleLeft, Ink, true);
    // Overflow keeps a long name from wrapping onto a second line.
    name.SetHorizontalOverflow(Engine::Text::HorizontalWrapMode::Overflow);
    menu.playerName = name;
    return menu;
}

// The common base of the popup screens: a full-screen root with canvas group and animator, and a
// dimming backdrop as its first child. Callers add their screen component and panel to the
// returned root. It is created in the template store, not in a scene.
GameObject& PopupRoot(Engine::World& world, const std::string& name, bool keepsBarInView)
{
    GameObject& root = TemplateStore::Create(world, name);
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    rect.SetOffsetMin({0.0F, 0.0F});
    rect.SetOffsetMax({0.0F, 0.0F});
    root.AddComponent<Engine::CanvasGroup>();
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(Corvane::PopupController::MakePopupAnimatorController());
    // A screen opened over a paused run still opens and closes.
    animator.SetUpdateMode(Engine::Animator::UpdateMode::UnscaledTime);
    // With the bar kept in view, the backdrop stops 96 below the top edge, so the bar is neither
    // dimmed nor covered by it; otherwise it reaches the top.
    const float top = keepsBarInView ? -BarClearance : 0.0F;
    Fill(Area(root, "Backdrop", {0.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, top}).GetGameObject(), Dim, true);
    return root;
}

namespace {

// A label of fixed size at an anchor point, in one call; without further arguments it is regular
// weight and centred.
Engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
    Vector2 size, Vector2 position, int fontSize, const Engine::Color& color, bool bold = false,
    TextAnchor alignment = TextAnchor::MiddleCenter)
{
    return Label(Fixed(parent, name, anchor, size, position), text, fontSize, alignment, color, bold);
}

// A row of the level list; it fades in and out as the list's animator asks.
LevelListItem& LevelRowTemplate(Engine::World& world)
{
    GameObject& row = TemplateStore::Create(world, "LevelListItem");
    // At 52 high a row leaves 8 units free above and below in the strip of 68.
    row.AddComponent<Engine::RectTransform>().SetSizeDelta({LevelRowWidth, 52.0F});
    Engine::Image& image = Picture(world, row, "button_normal");
    auto& button = row.AddComponent<Engine::Button>();
    // The button tints or swaps its target graphic to show its state, so the picture has to exist
    // first.
    button.SetTargetGraphic(&image);
    row.AddComponent<Engine::CanvasGroup>();
    row.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(
        Utils::LayoutAnimator::DefaultLayoutElementAnimator::CreateFadeController(0.3F));
    auto& item = row.AddComponent<LevelListItem>();
    item.LevelText = Label(Area(row, "Level", {0.0F, 0.0F}, {1.0F, 1.0F}), "", 24, TextAnchor::MiddleCenter, Lettering,
        true);
    button.OnClick().AddPersistentListener(item, &LevelListItem::OnClick);
    return item;
}

// The strip of levels cleared and the next one, oldest on the left: the newest stays in view at the right
// end, a drag brings older ones back, and a few rows sit in the middle.
Engine::Transform& LevelStrip(Engine::World& world, GameObject& panel, Vector2 size, Vector2 position)
{
    Engine::RectTransform& view = Fixed(panel, "LevelList", {0.5F, 1.0F}, size, position);
    GameObject& object = view.GetGameObject();
    // Catches drags that start between rows.
    Picture(world, object, "panel_inset");
    // Cuts off the rows that are scrolled out of the strip; without it they would be drawn across
    // the panel and beyond.
    object.AddComponent<Engine::RectMask2D>();
    auto& scroll = object.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(Engine::ScrollRect::MovementType::Elastic);

    Engine::RectTransform& content = Area(object, "Content", {1.0F, 0.0F}, {1.0F, 1.0F});
    // Anchor and pivot both sit on the right edge, so content that grows gets longer to the left
    // and the newest row keeps its place.
    content.SetPivot({1.0F, 0.5F});
    content.SetAnchoredPosition({0.0F, 0.0F});
    auto& layout = content.GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout.SetPadding(Engine::RectOffset{10, 10, 0, 0});
    layout.SetSpacing(8.0F);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    // The layout only positions the rows: with size control and expansion off they keep the size
    // their template gives them.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // The width follows the rows: n rows need 20 of padding, 76 each and 8 between them. Five take
    // 432 and fit into a strip of 500; six take 516, and from there on the strip scrolls.
    content.GetGameObject().AddComponent<Engine::ContentSizeFitter>().SetHorizontalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    // Never narrower than the strip, so that a few rows sit in its middle.
    content.GetGameObject().AddComponent<Engine::LayoutElement>().SetMinWidth(size.x);
    scroll.SetContent(&content);
    // The list sits on the content itself, whose transform is returned as the holder for the rows.
    auto& list = content.GetGameObject().AddComponent<LevelList>();
    list.NextLevelSprite = LoadSprite(world, "button_green_normal");
    list.ClearedLevelSprite = LoadSprite(world, "button_normal");
    return content;
}

MainScreen& MainScreenTemplate(Engine::World& world)
{
    // This screen leaves the header bar of the canvas below in view, so it builds none of its own.
    GameObject& root = PopupRoot(world, "MainScreen", true);
    auto& screen = root.AddComponent<MainScreen>();
    // Half the bar's clearance, 48 units down, centres the panel in the space that is left under
    // the bar.
    GameObject& panel = Panel(world, root, "Panel", {580.0F, 560.0F}, {0.0F, -BarClearance / 2.0F});
    Caption(panel, "Title", "ZAREZORA", {0.5F, 1.0F}, {540.0F, 64.0F}, {0.0F, -52.0F}, 50, Ink, true);
    screen.LevelText = Caption(panel, "Level", "", {0.5F, 1.0F}, {540.0F, 40.0F}, {0.0F, -104.0F}, 26, SoftInk, true);

    // The two boxes are 240 wide with centres 128 to either side of the middle, which leaves 16
    // between them.
    GameObject& best = Fixed(panel, "HighScoreBox", {0.5F, 1.0F}, {240.0F, 68.0F}, {-128.0F, -166.0F}).GetGameObject();
    Picture(world, best, "panel_inset");
    Caption(best, "Caption", "High score", {0.5F, 1.0F}, {220.0F, 24.0F}, {0.0F, -17.0F}, 17, SoftInk);
    screen.HighScore = Caption(best, "Value", "0", {0.5F, 0.0F}, {220.0F, 36.0F}, {0.0F, 20.0F}, 28, Ink, true);
    GameObject& purse = Fixed(panel, "CoinsBox", {0.5F, 1.0F}, {240.0F, 68.0F}, {128.0F, -166.0F}).GetGameObject();
    Picture(world, purse, "panel_inset");
    Icon(world, purse, "CoinIcon", "icon_coin", {0.0F, 0.5F}, 44.0F, {40.0F, 0.0F});
    screen.CoinsCount = Caption(purse, "Value", "0", {0.0F, 0.5F}, {150.0F, 40.0F}, {150.0F, 0.0F}, 28, Ink, true,
        TextAnchor::MiddleLeft);

    constexpr Vector2 ListSize{500.0F, 68.0F};
    constexpr Vector2 ListPosition{0.0F, -246.0F};
    // The strip goes in as the holder and the row below as the template; the rows themselves are
    // not made here.
    screen.ListContentHolder = LevelStrip(world, panel, ListSize, ListPosition);
    screen.ListItemTemplate = LevelRowTemplate(world);
    // In the list's place: without definitions there is no player, so no level to list.
    auto& problem = Caption(panel, "Problem", "", {0.5F, 1.0F}, ListSize, ListPosition, 18, Warning, true);
    // Hidden from the start, because it has the same size and position as the level strip and the
    // two would cover each other.
    problem.GetGameObject().SetActive(false);
    screen.ProblemText = problem;

    screen.PlayButton = IconTextButton(world, panel, "Play", "icon_play", "Play", ButtonColour::Green, {0.5F, 1.0F},
        {340.0F, 90.0F}, {0.0F, -338.0F}, 40)
                            .button;
    // Makes a round button with its caption beneath. The button's lower edge is at 116 - 42 = 74
    // above the panel's bottom and the caption's top at 56 + 13 = 69, so a larger button needs a
    // lower caption.
    const auto roundWithCaption = [&](const char* name, const char* icon, const char* caption, float x) {
        Engine::Button& button = RoundButton(world, panel, name, icon, {0.5F, 0.0F}, 84.0F, {x, 116.0F});
        Caption(panel, std::string(name) + "Caption", caption, {0.5F, 0.0F}, {150.0F, 26.0F}, {x, 56.0F}, 18, SoftInk,
            true);
        return Engine::Ref<Engine::Button>(button);
    };
    screen.ShopButton = roundWithCaption("Shop", "icon_shop", "Shop", -150.0F);
    screen.LeaderboardButton = roundWithCaption("Leaderboard", "icon_leaderboard", "Leaderboard", 0.0F);
    screen.SettingButton = roundWithCaption("Settings", "icon_settings", "Settings", 150.0F);

    // The area is 240 by 132, room for two buttons 60 high with 12 between them.
    Engine::RectTransform& developer = Area(root, "DeveloperButtons", {0.0F, 0.0F}, {0.0F, 0.0F}, {16.0F, 16.0F},
        {256.0F, 148.0F});
    screen.LevelSuccessButton = TextButton(world, developer.GetGameObject(), "TestLevelSuccess", "Test: cleared",
        ButtonColour::Orange, {0.5F, 1.0F}, {240.0F, 60.0F}, {0.0F, -30.0F}, 20)
                                    .button;
    screen.LevelFailedButton = TextButton(world, developer.GetGameObject(), "TestLevelFailed", "Test: failed",
        ButtonColour::Orange, {0.5F, 0.0F}, {240.0F, 60.0F}, {0.0F, 30.0F}, 20)
                                   .button;
    // Both test buttons hang under this one object, so a single switch shows or hides them
    // together.
    screen.DeveloperButtons = developer.GetGameObject();
    return screen;
}

LevelFailedScreen& LevelFailedScreenTemplate(Engine::World& world)
{
    // The backdrop covers the whole height here, the header bar of the canvas below included, so
    // the screen gets a bar of its own. It is added after the backdrop.
    GameObject& root = PopupRoot(world, "LevelFailedScreen", false);
    auto& screen = root.AddComponent<LevelFailedScreen>();
    screen.TopMenu = BuildTopMenu(world, root);
    GameObject& panel = Panel(world, root, "Panel", {600.0F, 540.0F}, {0.0F, -BarClearance / 2.0F});
    Caption(panel, "Heading", "Out of health!", {0.5F, 1.0F}, {460.0F, 56.0F}, {0.0F, -56.0F}, 40, Ink, true);
    screen.CloseButton = RoundButton(world, panel, "Close", "icon_close", {1.0F, 1.0F}, 64.0F, {-50.0F, -50.0F});

    GameObject& clock = Fixed(panel, "Countdown", {0.5F, 1.0F}, {140.0F, 130.0F}, {0.0F, -170.0F}).GetGameObject();
    Picture(world, clock, "panel_inset");
    // The text fills the whole box, so the digits stay centred whatever their number; "5" is only
    // the text it is built with.
    screen.countDownText = Label(Area(clock, "Seconds", {0.0F, 0.0F}, {1.0F, 1.0F}), "5", 76, TextAnchor::MiddleCenter,
        Ink, true);
    screen.RevivasRemaingText = Caption(panel, "RevivalsLeft", "", {0.5F, 1.0F}, {540.0F, 30.0F}, {0.0F, -262.0F}, 20,
        SoftInk, true);

    // The label starts empty and is kept along with the button, because the screen supplies its
    // text.
    const auto coins = TextButton(world, panel, "UseCoins", "", ButtonColour::Green, {0.5F, 0.0F}, {250.0F, 160.0F},
        {-134.0F, 120.0F}, 26);
    screen.UseCoinsButton = coins.button;
    screen.UseCoinsButtonText = coins.label;
    // The line breaks are part of the label: the three words stand under each other in a button
    // 250 wide. With centres 134 to either side, the two buttons are 18 apart.
    const auto video = IconTextButton(world, panel, "VideoReward", "icon_video_ad", "Revive\nWith\nVideo",
        ButtonColour::Orange, {0.5F, 0.0F}, {250.0F, 160.0F}, {134.0F, 120.0F}, 24);
    screen.VideoRewardButton = video.button;
    screen.VideoRewardButtonText = video.label;
    return screen;
}

LevelSuccessScreen& LevelSuccessScreenTemplate(Engine::World& world)
{
    // As on the failed screen, the backdrop runs to the top edge and the screen carries its own
    // header bar.
    GameObject& root = PopupRoot(world, "LevelSuccessScreen", false);
    auto& screen = root.AddComponent<LevelSuccessScreen>();
    screen.TopMenu = BuildTopMenu(world, root);
    GameObject& panel = Panel(world, root, "Panel", {620.0F, 540.0F}, {0.0F, -BarClearance / 2.0F});
    Caption(panel, "Heading", "Level cleared!", {0.5F, 1.0F}, {560.0F, 56.0F}, {0.0F, -56.0F}, 40, Ink, true);
    Caption(panel, "HighScoreCaption", "High score", {0.5F, 1.0F}, {200.0F, 30.0F}, {-108.0F, -108.0F}, 22, SoftInk,
        true, TextAnchor::MiddleRight);
    screen.highScoreText = Caption(panel, "HighScore", "0", {0.5F, 1.0F}, {200.0F, 30.0F}, {108.0F, -108.0F}, 24, Ink,
        true, TextAnchor::MiddleLeft);

    GameObject& table = Fixed(panel, "Reward", {0.5F, 1.0F}, {560.0F, 216.0F}, {0.0F, -244.0F}).GetGameObject();
    Picture(world, table, "panel_inset");
    // Column centres measured from the middle of the table. Cells are 130 wide, so the scores take
    // 5 to 135 and the coins 135 to 265: they touch but do not overlap, and both stay inside the
    // half width of 280.
    constexpr float ScoreX = 70.0F;
    constexpr float CoinsX = 200.0F;
    // Places one table cell by its column and its distance from the table's top. It returns a
    // reference that the value cells below store; the headings have fixed texts and drop it.
    const auto cell = [&](const std::string& name, const std::string& text, float x, float y, int size,
                          const Engine::Color& color, bool bold) {
        return Engine::Ref<Engine::Text>(
            Caption(table, name, text, {0.5F, 1.0F}, {130.0F, 40.0F}, {x, y}, size, color, bold));
    };
    cell("ScoreHeading", "Score", ScoreX, -34.0F, 20, SoftInk, true);
    cell("CoinsHeading", "Coins", CoinsX, -34.0F, 20, SoftInk, true);
    // Centred 46 left of the column's middle, at 154, the icon sits inside the coins cell, in
    // front of its centred heading.
    Icon(world, table, "CoinIcon", "icon_coin", {0.5F, 1.0F}, 24.0F, {CoinsX - 46.0F, -34.0F});
    const std::array<const char*, 3> rows{"This level", "Before", "After"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rows are 48 apart, at -80, -128 and -176. The value cells below repeat these
        // numbers, so a changed spacing has to be carried over to them.
        const float y = -80.0F - 48.0F * static_cast<float>(i);
        Caption(table, std::string("Row") + std::to_string(i), rows[i], {0.5F, 1.0F}, {200.0F, 40.0F}, {-150.0F, y}, 22,
            SoftInk, true, TextAnchor::MiddleLeft);
    }
    screen.currentStageScoreText = cell("LevelScore", "0", ScoreX, -80.0F, 26, Ink, true);
    screen.currentStageCoinsText = cell("LevelCoins", "0", CoinsX, -80.0F, 26, Ink, true);
    screen.prevScoreText = cell("PreviousScore", "0", ScoreX, -128.0F, 24, SoftInk, false);
    screen.prevCoinsText = cell("PreviousCoins", "0", CoinsX, -128.0F, 24, SoftInk, false);
    screen.finalScoreText = cell("FinalScore", "0", ScoreX, -176.0F, 28, Ink, true);
    screen.finalCoinsText = cell("FinalCoins", "0", CoinsX, -176.0F, 28, Ink, true);

    // The two buttons are 270 wide with centres 142 to either side, so 14 remain between them.
    const auto video = IconTextButton(world, panel, "VideoReward", "icon_video_ad", "2x Video Ad", ButtonColour::Orange,
        {0.5F, 0.0F}, {270.0F, 96.0F}, {-142.0F, 80.0F}, 24);
    screen.VideoRewardButton = video.button;
    screen.VideoRewardButtonText = video.label;
    screen.CountinueButton = IconTextButton(world, panel, "Continue", "icon_play", "Continue", ButtonColour::Green,
        {0.5F, 0.0F}, {270.0F, 96.0F}, {142.0F, 80.0F}, 28)
                                 .button;
    return screen;
}

// A message over the run and the screens that fades on its own; it waits faded out until something shows a text.
// It sits in the top left corner under the header bar: the screens' panels are centred and at most 700
// wide, so on a wide screen it stays left of them and on a tall one above them; in a run that corner is
// sky behind the runner.
void BuildFloatingNotification(GameObject& canvas)
{
    constexpr Vector2 size{264.0F, 124.0F};
    // The position is that of the centre, hence the half sizes: x = 12 + 132 = 144 and y = -(96 +
    // 62) = -158. The left edge lines up with the header bar's and the top edge is 96 below the
    // top of the screen.
    Engine::RectTransform& rect = Fixed(canvas, "FloatingNotification", {0.0F, 1.0F}, size,
        {BarInset + size.x / 2.0F, -(BarClearance + size.y / 2.0F)});
    GameObject& object = rect.GetGameObject();
    Fill(object, Dim, false);
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    // Zero alpha on the group hides the background and the text together.
    group.SetAlpha(0.0F);
    // The message lies over other canvases, so it must let clicks through to them.
    group.SetBlocksRaycasts(false);
    auto& notification = object.AddComponent<FloatingNotificationTextBehaviour>();
    notification.CanvasGroupComponent = group;
    notification.TextComponent = Label(Area(object, "Text", {0.0F, 0.0F}, {1.0F, 1.0F}, {12.0F, 0.0F}, {-12.0F, 0.0F}),
        "", 20, TextAnchor::MiddleCenter, Lettering, true);
}

// The whole screen is the resume button; the panel in its middle says so. Hidden until a run pauses.
Engine::Button& BuildPausePanel(Engine::World& world, GameObject& canvas)
{
    GameObject& object = Area(canvas, "PausePanel", {0.0F, 0.0F}, {1.0F, 1.0F}).GetGameObject();
    // The fill is the surface that takes the clicks for the resume button, and so it covers the
    // whole screen.
    Engine::Image& dim = Fill(object, Dim, true);
    auto& resume = object.AddComponent<Engine::Button>();
    resume.SetTargetGraphic(&dim);
    // No transition, or the whole screen would change its look whenever the pointer moves over it
    // or presses.
    resume.SetTransition(Engine::Selectable::Transition::None);
    GameObject& panel = Panel(world, object, "Panel", {460.0F, 220.0F});
    // Clicks on the panel resume too.
    panel.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Caption(panel, "Heading", "Paused", {0.5F, 0.5F}, {400.0F, 64.0F}, {0.0F, 36.0F}, 48, Ink, true);
    Caption(panel, "Hint", "Tap, click or press Esc to go on", {0.5F, 0.5F}, {420.0F, 34.0F}, {0.0F, -42.0F}, 22,
        SoftInk, true);
    // Switched off last, when all its children are in place; activating this one object brings
    // back the fill, the button and the panel.
    object.SetActive(false);
    return resume;
}

} // namespace

// Builds the interface of a scene; call it once per scene, as each call adds another event system
// and another set of canvases.
GameInterface CreateInterface(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    // Passes pointer and key input on to the interface; without an event system no button would
    // react.
    scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();

    // The bar and the pause panel share this canvas. The popups and the notification have their
    // own, each with its own sorting order, so their layering does not depend on the order of
    // creation.
    GameObject& hud = InterfaceCanvas(scene.CreateGameObject("HudCanvas"), HudSortingOrder);
    TopMenu& topMenu = BuildTopMenu(world, hud);
    Engine::Button& resume = BuildPausePanel(world, hud);

    GameObject& popupCanvas = InterfaceCanvas(scene.CreateGameObject("PopupCanvas"), PopupSortingOrder);
    // An area over the full canvas, which holds the popup parent and the handler for the back
    // button.
    GameObject& popups = Area(popupCanvas, "Popups", {0.0F, 0.0F}, {1.0F, 1.0F}).GetGameObject();
    popups.AddComponent<PopupBackButtonHandler>();
    // The parent looks at its templates when it wakes, after the scene is built.
    auto& parent = popups.AddComponent<Corvane::PopupController::PopupParentBehaviour>();
    std::vector<Engine::Ref<Corvane::PopupController::PopupBehaviour>> templates{
        Engine::Ref<Corvane::PopupController::PopupBehaviour>(MainScreenTemplate(world)),
        Engine::Ref<Corvane::PopupController::PopupBehaviour>(LevelFailedScreenTemplate(world)),
        Engine::Ref<Corvane::PopupController::PopupBehaviour>(LevelSuccessScreenTemplate(world))};
    // The shop's popups come from their own builder and join the same list, behind the three
    // screens made here.
    for (auto& popup : ShopTemplates::CreatePopupTemplates(world)) {
        templates.push_back(std::move(popup));
    }
    // The list is handed over whole, so a new popup has to be added to it above this line.
    parent.SetPopupTemplates(std::move(templates));
    BuildFloatingNotification(InterfaceCanvas(scene.CreateGameObject("NotificationCanvas"), NotificationSortingOrder));
    // The second and third values belong to one object: the pause panel to show or hide, and the
    // button on it. No listener is attached to the button here, so the caller has to add the
    // resuming.
    return {topMenu, resume.GetGameObject(), resume};
}

} // namespace Scenes::ScreenTemplates
