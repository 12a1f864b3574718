#pragma once

#include "engine/core/Time.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

// What a routine can wait for. Each resumes the routine in the routine pass of a later frame.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Anything with IsDone() can be awaited: web requests, scene loads (the operation or its shared handle).
template <typename T>
concept Pollable = requires(const T& value)
{
    {
        value.IsDone()
        } -> std::convertible_to<bool>;
};

class Routine;

// Identifies a routine by number; id 0, the default, means no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool Valid() const noexcept { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// A C++20 coroutine that a component runs across frames: co_await NextFrame{}, WaitForSeconds{s},
// WaitUntil{f}, a pollable request, or another Routine (which runs to its end first).
class [[nodiscard]] Routine final {
public:
    struct promise_type {
        std::function<bool()> ready;
        std::exception_ptr exception;
        const Time* time = nullptr;
        std::unique_ptr<Routine> child;
        // Shared with the parent's predicate, which Step still polls after it has destroyed the
        // finished child and its promise.
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not start until the first Step, which leaves the owner time to set
        // promise.time.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so Done can still query it and Reset
        // can destroy it.
        std::suspend_always final_suspend() noexcept
        {
            *done = true;
            return {};
        }
        void return_void() noexcept {}
        // Parked here until resume returns to Step, which takes it out and rethrows it to the
        // caller.
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // The analyser does not follow a coroutine's frame: it takes the promise as never constructed,
        // although the world sets time before the first step.
        // NOLINTBEGIN(clang-analyzer-core.CallAndMessage,clang-analyzer-core.uninitialized.Assign)
        std::suspend_always await_transform(NextFrame)
        {
            const std::int64_t frame = time->FrameCount();
            const Time* clock = time;
            ready = [clock, frame] { return clock->FrameCount() > frame; };
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds wait)
        {
            const Time* clock = time;
            const double until = clock->TimeSinceStart() + static_cast<double>(wait.seconds);
            const std::int64_t frame = clock->FrameCount();
            ready = [clock, until, frame] { return clock->FrameCount() > frame && clock->TimeSinceStart() >= until; };
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime wait)
        {
            const Time* clock = time;
            const double until = clock->UnscaledTime() + static_cast<double>(wait.seconds);
            const std::int64_t frame = clock->FrameCount();
            ready = [clock, until, frame] { return clock->FrameCount() > frame && clock->UnscaledTime() >= until; };
            return {};
        }
        // NOLINTEND(clang-analyzer-core.CallAndMessage,clang-analyzer-core.uninitialized.Assign)
        std::suspend_always await_transform(WaitUntil wait)
        {
            ready = std::move(wait.condition);
            return {};
        }
        std::suspend_always await_transform(WaitWhile wait)
        {
            ready = [condition = std::move(wait.condition)] { return !condition(); };
            return {};
        }
        std::suspend_always await_transform(Routine routine);
        template <Pollable T>
        std::suspend_always await_transform(T&& pollable)
        {
            if constexpr (std::is_lvalue_reference_v<T>) {
                // Watched where it is, never copied: a copy of a scene load (or of anything else that
                // completes in place) would never see the completion. The routine waits here only while
                // the expression runs, so the object must live as long as the routine's frame or its
                // component, as locals and members do.
                ready = [pointer = &pollable] { return pointer->IsDone(); };
            } else {
                // A request made in the await expression itself belongs to the wait.
                ready = [held = std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(pollable))] {
                    return held->IsDone();
                };
            }
            return {};
        }
        // A shared operation, as World::LoadSceneAsync gives one; an empty one (a load that was refused
        // and logged) resumes at the next routine pass.
        template <Pollable T>
        std::suspend_always await_transform(std::shared_ptr<T> operation)
        {
            ready = [held = std::move(operation)] { return !held || held->IsDone(); };
            return {};
        }
    };

    // The source is left with a null handle, which Done reports as finished and Reset ignores.
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool Done() const noexcept { return !_handle || _handle.done(); }
    // Needs a routine that still holds its handle, so not one that was moved from.
    [[nodiscard]] promise_type& Promise() const { return _handle.promise(); }

    // Resumes the body when what it waits for is ready. Returns false once the routine has finished;
    // an exception from the body is rethrown here, once.
    bool Step();

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Reset() noexcept
    {
        if (_handle) {
            // Destroying the frame also destroys the promise and its child, so dropping the
            // outermost routine ends the whole chain.
            _handle.destroy();
            _handle = {};
        }
    }

    std::coroutine_handle<promise_type> _handle;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine routine)
{
    // The flag must be fetched before the move below, which leaves routine without a promise to
    // read.
    std::shared_ptr<bool> childDone = routine.Promise().done;
    ready = [childDone] { return *childDone; };
    child = std::make_unique<Routine>(std::move(routine));
    return {};
}

} // namespace Engine
