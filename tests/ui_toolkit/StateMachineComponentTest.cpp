/*
 * Checks a component that switches a set of objects, selectables and graphics between named looks.
 * SetState applies the entries of MainStates that bear the given name and records that name, which
 * GetState and IsStateActive then report. CheckAndSetState compares against the recorded name
 * first and skips the work when it matches. Further tests cover the conversion of an older colour
 * form on activation and a button whose stored listener has to follow its object when a template
 * is copied.
 */
#include "ToolkitFixture.h"

#include "engine/ui/Button.h"
#include "ui_toolkit/StateMachineComponent.h"

#include <gmock/gmock.h>

namespace Toolkit::Testing {
namespace {

// A shop button's two looks: "price" shows the price tag and takes clicks, "owned" shows a tick,
// takes no clicks and turns the frame green.
class StateMachineComponentTest : public ListFixture {
public:
    StateMachineComponentTest()
    {
        GameObject& object = Box("SkinButton", 0, 0, 100, 100).GetGameObject();
        frame = &object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        price = &object.CreateChild("Price");
        tick = &object.CreateChild("Tick");
        machine = &object.AddComponent<StateMachineComponent>();

        // Each state lists both children, one to show and one to hide, so entering either state
        // leaves just one of them visible whatever was shown before.
        Utils::HierarchyState priceState;
        priceState.Name = "price";
        priceState.ObjectsToEnable = {price};
        priceState.ObjectsToDisable = {tick};
        priceState.SelectablesToEnable = {button};
        priceState.GraphicsToColorize = {{Color::white, {frame}}};
        Utils::HierarchyState owned;
        owned.Name = "owned";
        owned.ObjectsToEnable = {tick};
        owned.ObjectsToDisable = {price};
        owned.SelectablesToDisable = {button};
        owned.GraphicsToColorize = {{Color::green, {frame}}};
        machine->MainStates = {priceState, owned};
    }

    Image* frame = nullptr;
    Button* button = nullptr;
    GameObject* price = nullptr;
    GameObject* tick = nullptr;
    StateMachineComponent* machine = nullptr;
};

TEST_F(StateMachineComponentTest, EnteringAStateAppliesItsLook)
{
    EXPECT_FALSE(machine->GetState().has_value()) << "no state before the first SetState";
    struct Case {
        const char* state = "";
        bool priceShown = false;
        bool tickShown = false;
        bool clickable = false;
        Color color;
    };
    // The run goes owned, price, owned so that every part of the look has to change in both
    // directions, including a return to a state entered earlier.
    for (const Case& c : {Case{"owned", false, true, false, Color::green},
             Case{"price", true, false, true, Color::white}, Case{"owned", false, true, false, Color::green}}) {
        machine->SetState(c.state);
        EXPECT_EQ(price->ActiveSelf(), c.priceShown) << c.state;
        EXPECT_EQ(tick->ActiveSelf(), c.tickShown) << c.state;
        EXPECT_EQ(button->Interactable(), c.clickable) << c.state;
        EXPECT_EQ(frame->GetColor(), c.color) << c.state;
        EXPECT_TRUE(machine->IsStateActive(c.state));
        EXPECT_EQ(machine->GetState(), c.state);
    }
    EXPECT_TRUE(logs.Messages(LogType::Error).empty());
}

TEST_F(StateMachineComponentTest, SameNamedStatesApplyInOrderAndBothListsResolveTheSameWay)
{
    Utils::HierarchyState extra;
    extra.Name = "owned";
    extra.ObjectsToDisable = {tick}; // listed both ways across the two "owned" states: the later wins
    extra.GraphicsToColorize = {{Color::blue, {frame}}};
    // Setting "owned" now applies entry 1 and then entry 2: the tick is shown and then hidden, and
    // the frame turns green and then blue.
    machine->MainStates.push_back(extra);
    machine->SetState("owned");
    EXPECT_FALSE(tick->ActiveSelf());
    EXPECT_EQ(frame->GetColor(), Color::blue);

    // Within one state, hiding comes first and switching off last.
    Utils::HierarchyState both;
    both.Name = "both";
    both.ObjectsToEnable = {price};
    both.ObjectsToDisable = {price};
    both.SelectablesToEnable = {button};
    both.SelectablesToDisable = {button};
    machine->MainStates.push_back(both);
    machine->SetState("both");
    // The price was hidden by "owned" above, so it can be active here only if showing came after
    // hiding.
    EXPECT_TRUE(price->ActiveSelf());
    EXPECT_FALSE(button->Interactable());
    // FindState returns a pointer into MainStates itself. Adding to the vector can move its
    // elements, so such a pointer should not be kept across a push_back.
    EXPECT_EQ(machine->FindState("owned"), &machine->MainStates[1]) << "the first of the name";
    EXPECT_EQ(machine->FindState("gone"), nullptr);
}

TEST_F(StateMachineComponentTest, AnUnknownStateIsLoggedButRecorded)
{
    machine->SetState("price");
    // The name is recorded even though no entry matches. IsStateActive therefore tells which name
    // was asked for last, not that a look was applied.
    machine->SetState("sold out");
    // Comparing the whole list also proves that the earlier, valid SetState logged no error.
    EXPECT_EQ(logs.Messages(LogType::Error),
        (std::vector<std::string>{"State not found in StateMachineComponent. stateName=sold out"}));
    EXPECT_TRUE(machine->IsStateActive("sold out"));
    EXPECT_TRUE(price->ActiveSelf()) << "nothing was applied";
}

TEST_F(StateMachineComponentTest, CheckAndSetStateSkipsTheCurrentState)
{
    machine->CheckAndSetState("owned");
    EXPECT_TRUE(tick->ActiveSelf()) << "a first call always sets";
    // Hiding the tick behind the machine's back serves as a marker: if the state were applied
    // again, the tick would come back.
    tick->SetActive(false);
    machine->CheckAndSetState("owned");
    EXPECT_FALSE(tick->ActiveSelf()) << "the same name does nothing, even after the objects changed";
    // Going through "price" changes the recorded name, so the next request for "owned" is no
    // longer skipped and shows the tick again.
    machine->CheckAndSetState("price");
    machine->CheckAndSetState("owned");
    EXPECT_TRUE(tick->ActiveSelf());
}

TEST_F(StateMachineComponentTest, TheOlderSingleColourFormIsConvertedWhenLoaded)
{
    GameObject& object = Box("Old", 0, 0, 10, 10).GetGameObject();
    // The object is inactive while the component is added and its states are filled in. Activating
    // it afterwards triggers the conversion, which would find no states if it ran before they were
    // set.
    object.SetActive(false);
    auto& old = object.AddComponent<StateMachineComponent>();
    Utils::HierarchyState state;
    state.Name = "sold";
    // The older form holds one colour for a list of graphics. Conversion turns it into a single
    // GraphicsToColorize entry with that colour and that list, and empties the old list.
    state.StateColor = Color::red;
    state.ObjectsToColorize = {frame};
    Utils::HierarchyState modern;
    modern.Name = "new";
    modern.GraphicsToColorize = {{Color::blue, {frame}}};
    // This state fills both forms. Having a GraphicsToColorize entry already keeps it from being
    // converted, so its old list survives.
    modern.ObjectsToColorize = {frame};
    old.MainStates = {state, modern};
    object.SetActive(true);

    ASSERT_EQ(old.MainStates[0].GraphicsToColorize.size(), 1U);
    EXPECT_EQ(old.MainStates[0].GraphicsToColorize[0].Color, Color::red);
    EXPECT_EQ(old.MainStates[0].GraphicsToColorize[0].GraphicsToColorize.size(), 1U);
    EXPECT_TRUE(old.MainStates[0].ObjectsToColorize.empty());
    EXPECT_EQ(old.MainStates[1].ObjectsToColorize.size(), 1U) << "a state already in the new form is left alone";
    EXPECT_THAT(logs.Messages(LogType::Log),
        ::testing::Contains("Converting StateMachineComponent 'sold' fields to new version ... "));
    old.SetState("sold");
    EXPECT_EQ(frame->GetColor(), Color::red);
    // The frame first gets blue from the new form and then StateColor from the old one. StateColor
    // was not set for this state, so its default, white, is what remains.
    old.SetState("new");
    EXPECT_EQ(frame->GetColor(), Color::white) << "the older form's colour wins where both are set";
}

TEST_F(StateMachineComponentTest, AButtonBoundInTheSetUpSwitchesTheStateOfItsCopy)
{
    GameObject& templ = world.CreateTemplate("ShopButton");
    templ.AddComponent<RectTransform>();
    auto& templButton = templ.AddComponent<Button>();
    GameObject& templTick = templ.CreateChild("Tick");
    // The tick starts hidden so that only the button press can make it visible.
    templTick.SetActive(false);
    auto& templMachine = templ.AddComponent<StateMachineComponent>();
    Utils::HierarchyState owned;
    owned.Name = "owned";
    owned.ObjectsToEnable = {templTick};
    templMachine.MainStates = {owned};
    // The listener stores its target component, the method and a fixed argument. When the template
    // is copied, both this target and the tick listed in the state must point to the copy's own
    // objects, or the press would change the template.
    templButton.OnClick().AddPersistentListener(templMachine, &StateMachineComponent::SetState, std::string("owned"));

    GameObject& copy = world.Instantiate(templ, &canvas->GetTransform());
    copy.GetComponent<Button>()->Press();
    EXPECT_TRUE(copy.FindChild("Tick")->ActiveSelf()) << "the copy's own tick";
    EXPECT_FALSE(templTick.ActiveSelf());
    EXPECT_TRUE(copy.GetComponent<StateMachineComponent>()->IsStateActive("owned"));
}

} // namespace
} // namespace Toolkit::Testing
