/*
 * Exercises small UI helpers on real objects in a test world: a pool of reusable instances, image
 * and label pairs, clickable links, text-driven widths, hit areas, canvas matching, grid columns
 * and the statistics buttons. ObjectPoolTest prepares a template and a list for the pool tests,
 * and OpenHyperlinksTest catches opened addresses instead of starting a browser. Helpers that
 * react to layout or screen changes need a Frame between the change and the check. Some
 * calculations are checked directly through tables of sizes.
 */
#include "ToolkitFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Browser.h"
#include "engine/services/StatisticsOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/CanvasAspectMatcher.h"
#include "ui_toolkit/ImageTextPair.h"
#include "ui_toolkit/LayoutUtils.h"
#include "ui_toolkit/ObjectPool.h"
#include "ui_toolkit/OpenHyperlinks.h"
#include "ui_toolkit/SimpleGraphic.h"
#include "ui_toolkit/ToggleStatsOverlay.h"
#include "ui_toolkit/WidthByTextBehaviour.h"

#include <gmock/gmock.h>

namespace Toolkit::Testing {
namespace {

using Utils::ObjectPool;

// A pooled row that writes down where it was when the pool told it something.
class PooledRow : public Behaviour, public Utils::IPoolable {
public:
    // Declaring the copy constructor below removes the implicit default constructor, and
    // AddComponent on the template needs one.
    PooledRow() = default;
    // The copy takes the events along, so a new instance starts empty because the template itself
    // has recorded nothing.
    PooledRow(const PooledRow&) = default;
    // Noting the parent at the moment of the call shows whether the pool reports before or after
    // it moves the object.
    void OnRetrieveFromPool() override { events.push_back("retrieved under " + ParentName()); }
    void OnReturnToPool() override { events.push_back("returned from " + ParentName()); }
    std::vector<std::string> events;

private:
    std::string ParentName() const
    {
        // An object at the top of the world has no parent, which is recorded as a word instead of
        // being dereferenced.
        const GameObject* parent = GetGameObject().Parent();
        return parent != nullptr ? parent->Name() : "nothing";
    }
};

class ObjectPoolTest : public ListFixture {
public:
    ObjectPoolTest()
    {
        GameObject& templ = world.CreateTemplate("PooledRow");
        templ.AddComponent<RectTransform>();
        // A scale other than 1 on the template makes it visible that the pool resets the scale of
        // what it hands out.
        templ.GetTransform().SetLocalScale({2.0F, 2.0F, 2.0F});
        pooled = &templ.AddComponent<PooledRow>();
        list = &Box("List", 0, 0, 100, 100).GetTransform();
    }
    // Neither pointer is owned: both refer to objects that live in the fixture's world.
    PooledRow* pooled = nullptr;
    Transform* list = nullptr;
};

TEST_F(ObjectPoolTest, ReturnedInstancesWaitOutOfSightAndComeBack)
{
    PooledRow& first = ObjectPool::RetrieveInstanceFromPool(*list, *pooled);
    EXPECT_NE(&first, pooled) << "a copy of the template";
    EXPECT_EQ(first.GetTransform().Parent(), list);
    EXPECT_EQ(first.GetTransform().LocalScale(), Vector3::one);
    // The retrieval callback is for instances that come back from the pool, so initial setup
    // cannot rely on it.
    EXPECT_TRUE(first.events.empty()) << "a new copy is not told it was retrieved";

    ObjectPool::ReturnInstanceToPool(&first, *pooled);
    // The instance is not destroyed by its return, so the reference first remains valid and can be
    // inspected while it is parked.
    GameObject& parked = first.GetGameObject();
    ASSERT_NE(parked.Parent(), nullptr);
    EXPECT_EQ(parked.Parent()->Name(), "PoolParent");
    EXPECT_TRUE(parked.ActiveSelf()) << "its own flag is left alone";
    EXPECT_FALSE(parked.ActiveInHierarchy()) << "the parking object is inactive";

    Transform& other = Box("Other", 0, 0, 10, 10).GetTransform();
    PooledRow& again = ObjectPool::RetrieveInstanceFromPool(other, *pooled);
    // The parked object itself is reused, even for a different parent than before.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.GetTransform().Parent(), &other);
    // Both callbacks run before the object is moved: on return it is still under List, and on
    // retrieval it is still under the parking object. A callback that needs the new parent would
    // not find it yet.
    EXPECT_THAT(first.events, ::testing::ElementsAre("returned from List", "retrieved under PoolParent"));
    EXPECT_EQ(ObjectPool::ParkedCount(world, *pooled), 0U);
    // Returning null is ignored and leaves no entry behind.
    ObjectPool::ReturnInstanceToPool(nullptr, *pooled);
    EXPECT_EQ(ObjectPool::ParkedCount(world, *pooled), 0U);
}

TEST_F(ObjectPoolTest, DestroyedEntriesAreDroppedAndTheParkingComesBack)
{
    PooledRow& first = ObjectPool::RetrieveInstanceFromPool(*list, *pooled);
    PooledRow& second = ObjectPool::RetrieveInstanceFromPool(*list, *pooled);
    ObjectPool::ReturnInstanceToPool(&first, *pooled);
    ObjectPool::ReturnInstanceToPool(&second, *pooled);
    GameObject* parking = first.GetGameObject().Parent();
    ASSERT_NE(parking, nullptr);
    // The scene goes, with the parking object and what waits in it.
    world.Destroy(*parking);
    // The destruction takes effect with this frame. From here on first and second refer to
    // destroyed rows and must not be touched.
    Frame();
    EXPECT_EQ(ObjectPool::ParkedCount(world, *pooled), 2U) << "the stack keeps the entries until it meets them";
    // One retrieval meets both dead entries, drops them and then makes a copy, which takes the
    // count from 2 to 0.
    PooledRow& fresh = ObjectPool::RetrieveInstanceFromPool(*list, *pooled);
    EXPECT_TRUE(fresh.events.empty()) << "a new copy";
    EXPECT_EQ(ObjectPool::ParkedCount(world, *pooled), 0U);
    ObjectPool::ReturnInstanceToPool(&fresh, *pooled);
    EXPECT_EQ(fresh.GetGameObject().Parent()->Name(), "PoolParent") << "made again";
}

TEST_F(ObjectPoolTest, ChildrenAreReturnedTogetherAndStrangersAreRefused)
{
    GameObject& rows = list->GetGameObject();
    // The list object carries a row itself, to show that the search for children includes the
    // object it starts from.
    auto& own = rows.AddComponent<PooledRow>();
    PooledRow& shown = ObjectPool::RetrieveInstanceFromPool(*list, *pooled);
    PooledRow& hidden = ObjectPool::RetrieveInstanceFromPool(*list, *pooled);
    hidden.GetGameObject().SetActive(false);
    ObjectPool::ReturnChildrenInstancesToPool<PooledRow>(*list, *pooled);
    // Three rows exist below or on the list, but the inactive one is passed over, which leaves 2.
    EXPECT_EQ(ObjectPool::ParkedCount(world, *pooled), 2U) << "the list's own and the active row";
    // The list's own row reports Canvas, the parent of the list, because returning it parks the
    // whole list object.
    EXPECT_THAT(own.events, ::testing::ElementsAre("returned from Canvas"));
    EXPECT_EQ(shown.GetGameObject().Parent()->Name(), "PoolParent");
    // The hidden row was not returned, so it is still a child of the list and travelled with it.
    EXPECT_EQ(hidden.GetTransform().Parent(), list);

    // Duplicates are not filtered, so the count rises from 2 to 4. Callers have to pass an
    // instance once if it is to be parked once.
    ObjectPool::ReturnInstancesToPool<PooledRow>(std::vector<PooledRow*>{&hidden, &hidden}, *pooled);
    EXPECT_EQ(ObjectPool::ParkedCount(world, *pooled), 4U) << "returned twice, parked twice";

    // An image returned with the row template's pool is no row.
    auto& image = Box("Stray", 0, 0, 5, 5).GetGameObject().AddComponent<Image>();
    // The return accepts any component, and the wrong type comes to light on retrieval. The image
    // was parked last, so the next retrieval meets it first.
    ObjectPool::ReturnInstanceToPool(&image, *pooled);
    EXPECT_THROW(static_cast<void>(ObjectPool::RetrieveInstanceFromPool(*list, *pooled)), std::logic_error);
}

TEST_F(ListFixture, AnImageAndItsLabelAreSetAndShownTogether)
{
    auto& icon = Box("Coin", 0, 0, 20, 20).GetGameObject().AddComponent<Image>();
    auto& amount = Box("Amount", 20, 0, 60, 20).GetGameObject().AddComponent<Text>();
    const auto sprite = Sprite::Create(std::make_shared<Texture2D>(2, 2, std::vector<Color32>(4), "coin"),
        Rect(0, 0, 2, 2), {0.5F, 0.5F}, 100.0F);
    // The pair refers to the two components and does not copy them, so the checks can read the
    // originals.
    Utils::ImageTextPair pair{icon, amount};
    pair.Set(sprite, "120");
    EXPECT_EQ(icon.GetSprite(), sprite);
    EXPECT_EQ(amount.GetText(), "120");
    pair.SetActive(false);
    EXPECT_FALSE(icon.GetGameObject().ActiveSelf());
    EXPECT_FALSE(amount.GetGameObject().ActiveSelf());

    Utils::ImageTextPair labelOnly{nullptr, amount};
    // TrySet passes over the missing image and still sets the label, where Set insists on both
    // parts and throws.
    labelOnly.TrySet(sprite, "90");
    EXPECT_EQ(amount.GetText(), "90");
    EXPECT_THROW(labelOnly.Set(sprite, "80"), MissingReferenceException);
}

class OpenHyperlinksTest : public ListFixture {
public:
    OpenHyperlinksTest()
    {
        // Replaces the process-wide opener and keeps the earlier one. The lambda captures this
        // fixture, so the destructor must put the earlier opener back before the fixture is gone.
        previous = Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~OpenHyperlinksTest() override { Browser::SetOpener(previous); }

    // The box spans x 100 to 500 and y 100 to 140, and the text is aligned left and centred
    // vertically. A click at (110, 120) therefore lands on its first letters. The frame at the end
    // lets the label lay out its text before a click needs the position.
    Text& Legal(const std::string& text)
    {
        GameObject& object = Box("Legal", 100, 100, 400, 40).GetGameObject();
        auto& label = object.AddComponent<Text>();
        label.SetFontSize(20);
        label.SetAlignment(TextAnchor::MiddleLeft);
        label.SetText(text);
        object.AddComponent<Utils::OpenHyperlinks>();
        Frame();
        return label;
    }

    Browser::Opener previous;
    std::vector<std::string> opened;
};

TEST_F(OpenHyperlinksTest, AClickOnALinkOpensItsAddressAndElsewhereNothing)
{
    Legal("<link=\"https://portal.example/en/eula\">Terms</link> and more words");
    Click({110, 120});
    // This point is still within the label's box but away from the link, so hitting the label
    // alone must not open anything.
    Click({450, 120});
    EXPECT_THAT(opened, ::testing::ElementsAre("https://portal.example/en/eula"));
}

TEST_F(OpenHyperlinksTest, OnlyWebAddressesAreOpened)
{
    // The click hits the link as in the test before, so the empty list comes from the address,
    // whose scheme is file and not a web one.
    Legal("<link=\"file:///etc/passwd\">Terms</link>");
    Click({110, 120});
    EXPECT_TRUE(opened.empty());
}

TEST_F(ListFixture, AWidthByTextLabelHugsItsText)
{
    GameObject& object = Box("Badge", 0, 0, 300, 30).GetGameObject();
    auto& label = object.AddComponent<Text>();
    label.SetFontSize(20);
    // With overflow the text does not wrap at the current width, so measuring it does not depend
    // on the width being set.
    label.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    object.AddComponent<Utils::WidthByTextBehaviour>();
    auto& rect = dynamic_cast<RectTransform&>(object.GetTransform());
    Frame();
    // The width is the text's width plus 1, which leaves 1 when there is no text.
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 1.0F) << "an empty label keeps a sliver";
    label.SetText("New!");
    Frame();
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, label.RenderedBounds().width + 1.0F);
    // Makes sure the text was really measured, since the equality above would also hold for an
    // empty rendering.
    EXPECT_GT(rect.SizeDelta().x, 20.0F);
}

TEST_F(ListFixture, ASimpleGraphicIsAnInvisibleHitArea)
{
    GameObject& object = Box("HitArea", 200, 200, 100, 100).GetGameObject();
    auto& area = object.AddComponent<Utils::SimpleGraphic>();
    // Full transparency must not switch off hit testing, which depends on the raycast flag below.
    EXPECT_EQ(area.GetColor().a, 0.0F);
    EXPECT_TRUE(area.RaycastTarget());
    UiMesh mesh;
    area.PopulateMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty()) << "it draws nothing";
    int clicks = 0;
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&area);
    button.OnClick().AddListener([&] { ++clicks; });
    // The middle of the area, which covers 200 to 300 on both axes. The click reaches the button
    // through a graphic that draws no vertices.
    Click({250, 250});
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasAspectMatcher, WiderScreensMatchTheHeight)
{
    struct Case {
        float width, height;
        float match;
    };
    // The reference ratio 1280 / 720 is about 1.78. An equal ratio such as 1920 x 1080 gives 0,
    // while 2400 x 1080 with 2.22 and 1281 x 720, one pixel wider, give 1. A screen of size 0
    // gives 0 as well.
    for (const Case& c : {Case{1280, 720, 0}, Case{1920, 1080, 0}, Case{2400, 1080, 1}, Case{720, 1280, 0},
             Case{1281, 720, 1}, Case{0, 0, 0}}) {
        EXPECT_EQ(Utils::CanvasAspectMatcher::MatchFor({c.width, c.height}, {1280, 720}), c.match)
            << c.width << " x " << c.height;
    }
}

TEST_F(ListFixture, TheAspectMatcherFollowsTheScreen)
{
    GameObject& object = world.CreateGameObject("Screen canvas");
    // Kept inactive until the canvas, scaler and matcher are all present, so that the matcher
    // finds the scaler on activation.
    object.SetActive(false);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // With a square reference the fixture's 800 x 600 screen has a ratio of 1.33 against 1, and
    // 600 x 900 has 0.67, so one resize crosses the limit.
    scaler.SetReferenceResolution({600, 600});
    object.AddComponent<Utils::CanvasAspectMatcher>();
    object.SetActive(true);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0F) << "800 x 600 is wider than square";
    screen.SetSize(600, 900);
    // Nothing calls the matcher directly. It has to notice the new size during the frame.
    Frame();
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 0.0F) << "turned upright";
}

TEST_F(ListFixture, TheGridColumnCountFitsCellsAndGapsInsideTheMargins)
{
    struct Case {
        float width;
        int left, right;
        float spacing, cell;
        int columns;
    };
    // n columns need n cells and n - 1 gaps, so the count is (width - margins + gap) / (cell +
    // gap), rounded down. Width 530 gives 540 / 110, or 4, and 540 gives exactly 5. Margins of 20
    // on both sides bring 540 back to 510 / 110, or 4. Cells and gaps of 0 are counted as a step
    // of 1, so width 3 gives 3, and a cell wider than the grid gives 0.
    for (const Case& c : {Case{500, 0, 0, 10, 100, 4}, Case{530, 0, 0, 10, 100, 4}, Case{540, 0, 0, 10, 100, 5},
             Case{540, 20, 20, 10, 100, 4}, Case{3, 0, 0, 0, 0, 3}, Case{50, 0, 0, 0, 100, 0}}) {
        GameObject& object = Box("Grid", 0, 0, c.width, 100).GetGameObject();
        auto& grid = object.AddComponent<GridLayoutGroup>();
        grid.SetPadding(RectOffset{c.left, c.right, 0, 0});
        grid.SetSpacing({c.spacing, 0});
        grid.SetCellSize({c.cell, 50});
        EXPECT_EQ(Utils::LayoutUtils::GetGridSizeHorizontal(grid), c.columns) << c.width << " wide";
        // Removed at once, so grids from earlier cases do not pile up on the canvas.
        world.DestroyImmediate(object);
    }
}

TEST_F(ListFixture, TheStatsButtonsReachTheOverlay)
{
    GameObject& buttons = world.CreateGameObject("StatsButtons");
    auto& toggle = buttons.AddComponent<ToggleStatsOverlay>();
    // No overlay exists yet, so both calls have to pass without effect. They must not be
    // remembered either, since the first toggle after the overlay is created has to show it.
    toggle.ToggleActive();
    toggle.ToggleModes();

    auto& overlay = world.CreateGameObject("Statistics").AddComponent<StatisticsOverlay>();
    toggle.ToggleActive();
    EXPECT_TRUE(overlay.IsVisible());
    toggle.ToggleModes();
    EXPECT_EQ(overlay.Mode(), StatisticsMode::FrameTime);
    toggle.ToggleActive();
    EXPECT_FALSE(overlay.IsVisible());
}

} // namespace
} // namespace Toolkit::Testing
