/*
 * Tests a state machine whose states are identified by their enter callbacks, with optional update
 * and exit callbacks. A helper object owns the machine and logs each callback into a journal, so
 * the order of calls can be compared as a list. One test follows normal and nested switches; the
 * other checks what is logged and thrown for states that were never mapped.
 */
#include "utils/StateMachineSimple.h"

#include "engine/core/Debug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Machine = Utils::StateMachineSimple;
using ::testing::ElementsAre;

// The callbacks are bound to this object's address, so it must not be moved or copied once states
// are mapped.
struct States {
    Machine machine;
    std::vector<std::string> journal;
    void EnterA() { journal.push_back("enter A"); }
    void ExitA() { journal.push_back("exit A"); }
    void EnterB()
    {
        journal.push_back("enter B");
        // Switches state from inside an enter callback, so the whole switch to C runs before this
        // call returns.
        machine.SwitchToState(Machine::StateEnter::Bind(this, &States::EnterC));
        journal.push_back("B returns");
    }
    void EnterC() { journal.push_back("enter C"); }
    void UpdateC(float) { journal.push_back("update C"); }
    void Unmapped() {}

    // Each call binds a new callback, so using the result as a key relies on callbacks comparing
    // equal when object and method match.
    Machine::StateEnter A() { return Machine::StateEnter::Bind(this, &States::EnterA); }
    Machine::StateEnter B() { return Machine::StateEnter::Bind(this, &States::EnterB); }
    Machine::StateEnter C() { return Machine::StateEnter::Bind(this, &States::EnterC); }
};

TEST(StateMachineSimple, SwitchesExitThenAnnounceThenEnterAndNestsSwitches)
{
    States s;
    // Ids follow the order of mapping, so A, B and C become 0, 1 and 2. The empty braces leave out
    // the update callback.
    s.machine.MapState(s.A(), {}, Machine::StateExit::Bind(&s, &States::ExitA));
    s.machine.MapState(s.B());
    s.machine.MapState(s.C(), Machine::StateUpdate::Bind(&s, &States::UpdateC));
    std::vector<int> announced;
    s.machine.OnStateChanged += [&announced](std::int32_t id) { announced.push_back(id); };

    s.machine.SwitchToState(s.A());
    s.machine.SwitchToState(s.B());
    s.machine.Update(0.1F);
    EXPECT_THAT(s.journal, ElementsAre("enter A", "exit A", "enter B", "enter C", "B returns", "update C"));
    // Announcing after entering would give 0, 2, 1, because B's enter callback switches to C
    // before it returns.
    EXPECT_THAT(announced, ElementsAre(0, 1, 2));
    // B must be made current before its enter callback runs; setting it afterwards would overwrite
    // the nested switch and leave 1 here.
    EXPECT_EQ(s.machine.CurrentStateId(), 2);
    EXPECT_EQ(s.machine.GetCurrentState(), s.C());
    EXPECT_EQ(s.machine.GetStateById(1), s.B());
    EXPECT_EQ(s.machine.GetStateId(s.A()), 0);
}

TEST(StateMachineSimple, UnmappedStatesAreLoggedThenFail)
{
    States s;
    s.machine.MapState(s.A(), {}, Machine::StateExit::Bind(&s, &States::ExitA));
    s.machine.SwitchToState(s.A());
    Engine::LogCapture capture;
    const auto unmapped = Machine::StateEnter::Bind(&s, &States::Unmapped);

    EXPECT_THROW(s.machine.SwitchToState(unmapped), std::out_of_range);
    EXPECT_EQ(s.journal.back(), "exit A") << "the current state is left before the lookup fails";
    EXPECT_THROW((void)s.machine.GetStateById(9), std::out_of_range);
    EXPECT_THROW((void)s.machine.GetStateId(unmapped), std::out_of_range);
    // A state is recognised by its enter callback alone, so mapping A again is refused even though
    // the exit callback differs. This refusal adds no error to the log below.
    EXPECT_THROW(s.machine.MapState(s.A()), std::invalid_argument);
    // The three failed lookups log in call order, and the text differs by what was looked up:
    // nothing for a switch, the id, or the callback type.
    EXPECT_THAT(capture.Messages(Engine::LogType::Error),
        ElementsAre("[StateMachine] Error: This state is not mapped, you must map all states",
            "[StateMachine] Error: This state is not mapped, you must map all states, state id:9",
            "[StateMachine] Error: This state is not mapped, you must map all states, state:Utils.StateMachineSimple+StateEnter"));
}

} // namespace
