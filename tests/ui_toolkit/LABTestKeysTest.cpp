/*
 * Drives a LABTest component through injected key presses and checks which items its list holds
 * and where its DataIndex stands. The fixture builds a row template and a component that generates
 * five items, N0 to N4. Press feeds in a key, and List reads the texts back in layout order. The
 * steps of a test build on each other, so their order matters.
 */
#include "ToolkitFixture.h"

#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/LABTest.h"

#include <gmock/gmock.h>

namespace Toolkit::Testing {
namespace {

using Utils::LayoutAnimator::LABData;
using Utils::LayoutAnimator::LabElementTest;
using Utils::LayoutAnimator::LABTest;

class LABTestKeysTest : public ListFixture {
public:
    LABTestKeysTest()
    {
        GameObject& templ = world.CreateTemplate("LabRow");
        templ.AddComponent<RectTransform>().SetSizeDelta({200, 20});
        auto& element = templ.AddComponent<LabElementTest>();
        element.Label = templ.AddComponent<Text>();

        GameObject& object = world.CreateGameObject("LAB");
        // Kept inactive while the fields are filled in, so that the component first becomes active
        // with its parent, template and item count in place.
        object.SetActive(false);
        lab = &object.AddComponent<LABTest>();
        lab->VirtualLayoutParent = content->GetTransform();
        lab->Template = element;
        lab->GeneratedData = 5;
        object.SetActive(true);
    }

    void Press(KeyCode key)
    {
        input.InjectKeyDown(key);
        Frame();
        input.InjectKeyUp(key);
        Frame();
    }

    // The texts of the list in layout order, after the list has caught up.
    std::vector<std::string> List()
    {
        Frames(2);
        std::vector<std::string> texts;
        for (const auto& [placeholder, data] : lab->Animator()->DataMap()) {
            texts.push_back(data->Text);
        }
        return texts;
    }

    LABTest* lab = nullptr;
};

TEST_F(LABTestKeysTest, TheKeysDriveTheList)
{
    EXPECT_EQ(LABData().Text, "This is LABData");
    ASSERT_EQ(lab->Data().size(), 5U);
    EXPECT_EQ(lab->Data()[3]->Text, "N3");

    struct Step {
        KeyCode key;
        std::vector<std::string> list;
        int index;
    };
    const std::vector<Step> steps = {
        {KeyCode::A, {"N0"}, 0},
        {KeyCode::Q, {"N0", "N1"}, 1},
        {KeyCode::Q, {"N0", "N1", "N2"}, 2},
        {KeyCode::S, {"N0", "N1"}, 2},
        {KeyCode::W, {"N0", "N1"}, 1}, // N2 is gone already: logged, and the index steps down
        {KeyCode::W, {"N0"}, 0},
        {KeyCode::F, {"N0", "N1", "N2", "N3", "N4"}, 0},
        {KeyCode::D, {}, 0},
        {KeyCode::E, {"N0", "N1", "N2", "N3", "N4"}, 0},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(List(), step.list) << "after key " << static_cast<int>(step.key);
        EXPECT_EQ(lab->DataIndex, step.index) << "after key " << static_cast<int>(step.key);
    }
}

TEST_F(LABTestKeysTest, TheIndexStaysOnAnItem)
{
    // The index runs 1, 2, 3, 4 and then stays at 4: N0 is never added, and N4 is added five
    // times.
    for (int i = 0; i < 8; ++i) {
        Press(KeyCode::Q);
    }
    EXPECT_EQ(lab->DataIndex, 4);
    EXPECT_EQ(List(), (std::vector<std::string>{"N1", "N2", "N3", "N4"})) << "N4 added again moves to the end";
    // Four presses take away N4, N3, N2 and N1 and bring the index to 0; the other four find no N0
    // in the list and leave the index there.
    for (int i = 0; i < 8; ++i) {
        Press(KeyCode::W);
    }
    EXPECT_EQ(lab->DataIndex, 0);
    EXPECT_TRUE(List().empty());
}

} // namespace
} // namespace Toolkit::Testing
