#include "UiFixture.h"

#include "engine/ui/CanvasElements.h"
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
