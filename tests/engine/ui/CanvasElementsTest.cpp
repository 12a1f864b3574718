#include "UiFixture.h"

#include "engine/ui/CanvasElements.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

#include <functional>

namespace Engine::Testing {
namespace {

class CanvasElementsTest : public UiFixture {
public:
    Image& ImageBox(Transform& parent, const std::string& name, float x)
    {
        return Box(parent, name, x, 0, 20, 20).GetGameObject().AddComponent<Image>();
    }
};

// What the kept collection holds, to compare with a fresh one: the graphic, its batch and its clip.
struct Seen {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    std::optional<Rect> clip;
    int depth = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> SeenIn(const std::vector<CanvasElement>& elements)
{
    std::vector<Seen> seen;
    for (const CanvasElement& element : elements) {
        seen.push_back({element.graphic, element.canvas, element.clip, element.graphic->Depth()});
    }
    return seen;
}

// The elements in drawing order are kept until the hierarchy changes. After each kind of change the
// kept ones must be what a collection from scratch finds, depths included.
TEST_F(CanvasElementsTest, KeptElementsFollowEveryChangeOfWhatIsDrawn)
{
    Transform& root = canvas->GetTransform();
    Image& first = ImageBox(root, "First", 0);
    Image& second = ImageBox(root, "Second", 30);
    GameObject& nestedObject = Box("Nested", 100, 0, 200, 200).GetGameObject();
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    ImageBox(nestedObject.GetTransform(), "InNested", 0);
    RectTransform& window = Box("Window", 300, 0, 100, 100);
    Image& masked = ImageBox(window, "Masked", 0);

    struct Change {
        const char* what = nullptr;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a graphic added", [&] { ImageBox(root, "Added", 60); }},
        {"a graphic switched off", [&] { second.SetEnabled(false); }},
        {"a graphic switched on again", [&] { second.SetEnabled(true); }},
        {"an object switched off", [&] { first.GetGameObject().SetActive(false); }},
        {"an object switched on again", [&] { first.GetGameObject().SetActive(true); }},
        {"siblings reordered", [&] { second.GetTransform().SetAsFirstSibling(); }},
        {"a nested canvas sorting by itself", [&] { nested.SetOverrideSorting(true); }},
        {"the nested canvas drawn first", [&] { nested.SetSortingOrder(-1); }},
        {"a graphic moved under another parent",
            [&] { first.GetTransform().SetParent(&nestedObject.GetTransform(), false); }},
        {"a mask added", [&] { window.GetGameObject().AddComponent<RectMask2D>(); }},
        // Where the mask cuts follows every move above it, with no change to the hierarchy.
        {"the masked window moved",
            [&] {
                window.SetAnchoredPosition({350, 10});
            }},
        {"a graphic destroyed",
            [&] {
                world.Destroy(masked.GetGameObject());
                Frame();
            }},
    };
    CanvasElementBuffers kept;
    CollectCanvasElements(world, kept);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::vector<Seen> before = SeenIn(kept.elements);
        change.apply();
        Canvas::ForceUpdateCanvases(world);
        CollectCanvasElements(world, kept);
        const std::vector<Seen> keptNow = SeenIn(kept.elements);
        EXPECT_EQ(keptNow, SeenIn(CollectCanvasElements(world)));
        EXPECT_NE(keptNow, before) << "the change alters what is drawn";
    }
}

// The alphas worked out once per frame along the kept group links are what each element's own walk up
// the hierarchy finds, whatever the groups are set to in between.
TEST_F(CanvasElementsTest, GroupAlphasAlongTheKeptLinksMatchEachElementsGroups)
{
    Transform& root = canvas->GetTransform();
    RectTransform& outer = Box("Outer", 0, 0, 400, 400);
    CanvasGroup& outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
    ImageBox(outer, "InOuter", 0);
    RectTransform& inner = Box(outer, "Inner", 0, 0, 200, 200);
    // Two on one object: the first is met first on the way up.
    CanvasGroup& innerFirst = inner.GetGameObject().AddComponent<CanvasGroup>();
    CanvasGroup& innerSecond = inner.GetGameObject().AddComponent<CanvasGroup>();
    ImageBox(inner, "InInner", 0);
    ImageBox(Box(inner, "Plain", 0, 0, 50, 50), "UnderPlain", 0);
    // A canvas that sorts by itself still lies under the groups above it.
    GameObject& nestedObject = Box(inner, "Nested", 0, 0, 100, 100).GetGameObject();
    nestedObject.AddComponent<Canvas>().SetOverrideSorting(true);
    ImageBox(nestedObject.GetTransform(), "InNested", 0);
    ImageBox(root, "Free", 300);

    struct Setting {
        const char* what = nullptr;
        std::function<void()> apply;
    };
    const std::vector<Setting> settings = {
        {"all opaque", [] {}},
        {"alphas",
            [&] {
                outerGroup.SetAlpha(0.5F);
                innerFirst.SetAlpha(0.8F);
                innerSecond.SetAlpha(0.25F);
            }},
        {"the first inner group ignores its parents", [&] { innerFirst.SetIgnoreParentGroups(true); }},
        {"the second one does instead",
            [&] {
                innerFirst.SetIgnoreParentGroups(false);
                innerSecond.SetIgnoreParentGroups(true);
            }},
        {"the first one switched off", [&] { innerFirst.SetEnabled(false); }},
        {"the outer one switched off", [&] { outerGroup.SetEnabled(false); }},
    };
    CanvasElementBuffers buffers;
    std::vector<float> alphas;
    for (const Setting& setting : settings) {
        setting.apply();
        CollectCanvasElements(world, buffers);
        GroupAlphas(buffers, alphas);
        ASSERT_EQ(buffers.elements.size(), 5U) << setting.what;
        for (const CanvasElement& element : buffers.elements) {
            EXPECT_FLOAT_EQ(GroupAlpha(element, alphas), CanvasGroup::GroupAlpha(element.graphic->GetGameObject()))
                << setting.what << ": " << element.graphic->GetGameObject().Name();
        }
    }
    // The last setting, worked out by hand: the outer group off, the first inner one off, the second
    // at 0.25.
    for (const CanvasElement& element : buffers.elements) {
        const std::string& name = element.graphic->GetGameObject().Name();
        const float expected = name == "InOuter" || name == "Free" ? 1.0F : 0.25F;
        EXPECT_FLOAT_EQ(GroupAlpha(element, alphas), expected) << name;
    }
}

// A canvas keeps whether it is a root until the hierarchy changes; each step changes what lies above it.
TEST_F(CanvasElementsTest, ACanvasIsARootWhileNoEnabledCanvasLiesAbove)
{
    GameObject& nestedObject = Box("Nested", 100, 0, 200, 200).GetGameObject();
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    GameObject& plain = world.CreateGameObject("Plain");
    plain.AddComponent<RectTransform>();
    struct Step {
        const char* what = nullptr;
        std::function<void()> apply;
        bool root = false;
    };
    const std::vector<Step> steps = {
        {"under the screen's canvas", [] {}, false},
        {"that canvas switched off", [&] { canvas->SetEnabled(false); }, true},
        {"switched on again", [&] { canvas->SetEnabled(true); }, false},
        {"moved under a plain object", [&] { nestedObject.GetTransform().SetParent(&plain.GetTransform(), false); },
            true},
        {"a canvas added to that object", [&] { plain.AddComponent<Canvas>(); }, false},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(nested.IsRootCanvas(), step.root) << step.what;
        EXPECT_EQ(&nested.RootCanvas() == &nested, step.root) << step.what;
    }
}

} // namespace
} // namespace Engine::Testing
