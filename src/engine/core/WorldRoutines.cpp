/*
 * Starts routines, steps them and stops them. Stopping only sets a flag, and RunRoutines removes
 * flagged entries after its loop, so a routine may stop itself or others while the list is being
 * walked.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldFailures.h"

namespace Engine {

RoutineHandle World::StartRoutine(Component& owner, Routine routine)
{
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Debug::LogError("A routine could not be started on \"" + owner.GetGameObject().Path()
            + "\" because the object is inactive; activate it first");
        return {};
    }
    const RoutineHandle handle{_nextRoutineId++};
    auto running = std::make_unique<Routine>(std::move(routine));
    running->Promise().time = &_time;
    bool alive = false;
    // The first step runs right here. A routine that finishes or throws in it leaves alive false
    // and is never listed; its handle then matches nothing.
    Guarded(owner, "StartCoroutine", [&] { alive = running->Step(); });
    if (alive) {
        _routines.push_back(RunningRoutine{handle, owner.Life(), &owner, std::move(running), false});
    }
    return handle;
}

void World::StopRoutine(RoutineHandle handle) noexcept
{
    for (RunningRoutine& running : _routines) {
        if (running.handle == handle) {
            running.stopped = true;
        }
    }
}

void World::StopRoutinesOf(const Component& owner) noexcept
{
    for (RunningRoutine& running : _routines) {
        if (running.component == &owner) {
            running.stopped = true;
        }
    }
}

void World::RunRoutines()
{
    // Routines started during this loop are appended behind the count and get their next step in
    // the next call.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_routines[i].stopped || !_routines[i].owner->alive) {
            _routines[i].stopped = true;
            continue;
        }
        Component& owner = *_routines[i].component;
        // An inactive owner only pauses its routine: the entry stays and goes on once the object
        // is active again.
        if (owner._markedForDestroy || !owner.GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // A step may start routines and make the list move its entries, so the call uses the
        // routine's own heap address and the entry is found again by index.
        Routine* routine = _routines[i].routine.get();
        bool alive = true;
        Guarded(owner, "routine", [&] { alive = routine->Step(); });
        if (!alive) {
            _routines[i].stopped = true;
        }
    }
    std::erase_if(_routines, [](const RunningRoutine& running) { return running.stopped; });
}

} // namespace Engine
