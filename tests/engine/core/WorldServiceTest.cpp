/*
 * Checks the agreement between worlds and services derived from WorldService, whichever of the two
 * is destroyed first. A world that goes calls OnWorldDestroyed on its services, so that they can
 * drop their pointers to it; a service that goes is taken out of the slots it fills. The keeper
 * records both being told and being destroyed in a journal, which makes the order visible.
 */
#include "engine/core/WorldService.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Holds on to the worlds it is set on and lets go when told, as the input and the graphics do. Kinds
// of keepers fill slots of their own.
template <int Kind = 0>
class Keeper final : public Engine::WorldService {
public:
    Keeper(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    ~Keeper() { _journal.push_back(_name + " goes"); }

    [[nodiscard]] std::size_t WorldsHeld() const noexcept { return _held.size(); }
    void Hold(Engine::World& world) { _held.push_back(&world); }

private:
    void OnWorldDestroyed(Engine::World& world) noexcept override
    {
        _journal.push_back(_name + " told");
        // Removes every entry for this world, so holding it twice would leave no stale pointer
        // behind.
        std::erase(_held, &world);
    }

    std::string _name;
    Journal& _journal;
    std::vector<Engine::World*> _held;
};

// The same keeper, set under a second type.
class Clock {
public:
    virtual ~Clock() = default;
};
// Can fill two slots, one under its base Clock and one under its own type.
class KeeperClock final : public Clock, public Engine::WorldService {
public:
    int told = 0;

private:
    void OnWorldDestroyed(Engine::World& /*world*/) noexcept override { ++told; }
};

TEST(WorldService, AWorldThatGoesFirstTellsItsServicesTheNewestFirst)
{
    Journal journal;
    Keeper<1> borrowed("borrowed", journal);
    {
        Engine::World world;
        world.SetService(&borrowed);
        borrowed.Hold(world);
        world.OwnService(std::make_unique<Keeper<2>>("owned", journal)).Hold(world);
    }
    // Both services are told before the owned one is destroyed, so a service hears of the end
    // while the others still exist. The borrowed one has no "goes" line because it outlives the
    // block.
    EXPECT_THAT(journal, ElementsAre("owned told", "borrowed told", "owned goes"));
    EXPECT_EQ(borrowed.WorldsHeld(), 0U);
}

TEST(WorldService, AServiceThatGoesFirstLeavesEveryWorldsSlotsAndOnlyItsOwn)
{
    Journal journal;
    Engine::World first;
    Engine::World second;
    auto keeper = std::make_unique<Keeper<>>("keeper", journal);
    first.SetService(keeper.get());
    second.SetService(keeper.get());
    Keeper<> successor("successor", journal);
    auto replaced = std::make_unique<Keeper<>>("replaced", journal);
    first.SetService(replaced.get());
    first.SetService(&successor); // the replaced keeper no longer fills a slot of the first world
    replaced.reset();
    EXPECT_EQ(first.FindService<Keeper<>>(), &successor);

    // The first world's slot was refilled with the successor, so only the second world still has
    // the keeper to lose.
    keeper.reset();
    EXPECT_EQ(second.FindService<Keeper<>>(), nullptr);
    EXPECT_EQ(first.FindService<Keeper<>>(), &successor);
}

TEST(WorldService, OneServiceInTwoSlotsIsToldOnceAndLeavesBoth)
{
    KeeperClock outliving;
    {
        Engine::World world;
        world.SetService<Clock>(&outliving);
        world.SetService<KeeperClock>(&outliving);
    }
    // Two slots lead to the same object, yet it counts one call and not two.
    EXPECT_EQ(outliving.told, 1);

    Engine::World world;
    {
        // Declared after the world and inside a block, so here the service goes first and must
        // clear both slots.
        KeeperClock clock;
        world.SetService<Clock>(&clock);
        world.SetService<KeeperClock>(&clock);
        EXPECT_EQ(world.FindService<Clock>(), &clock);
    }
    EXPECT_EQ(world.FindService<Clock>(), nullptr);
    EXPECT_EQ(world.FindService<KeeperClock>(), nullptr);
}

TEST(WorldService, AMissingServiceIsNamedReadably)
{
    Engine::World world;
    try {
        (void)world.GetService<Keeper<3>>();
        FAIL() << "GetService of a missing service must throw";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("of type (anonymous namespace)::Keeper<3>;"));
    }
}

} // namespace
