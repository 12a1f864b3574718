#pragma once

#include <memory>
#include <utility>

namespace Engine {

namespace Detail {

// One handler's place on an event. The event's list and any invocation running over it share it, so a
// subscription ended in the middle of an invocation is skipped by the rest of that invocation.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    virtual ~Subscription() = default;

    [[nodiscard]] bool Connected() const noexcept { return _connected; }
    // Ends the subscription and takes it off its event when the event is still there.
    virtual void Disconnect() noexcept = 0;

protected:
    bool _connected = true;
};

} // namespace Detail

// The handle of one subscription, kept by whoever the handler calls back (typically as a member of a
// component): destroying or reassigning it ends the subscription, so the handler can never run on a
// destroyed listener. It is safe in either order: once the event is gone it reads as disconnected and
// ending it does nothing.
//
// A copy starts disconnected, so that a component holding connections stays copyable for templates:
// the copy Instantiate makes subscribes for itself, and the original's subscriptions stay its own.
class [[nodiscard]] Connection final {
public:
    Connection() noexcept = default;
    explicit Connection(std::weak_ptr<Detail::Subscription> subscription) noexcept
        : _subscription(std::move(subscription))
    {
    }
    Connection(const Connection& /*other*/) noexcept {}
    Connection& operator=(const Connection& other) noexcept
    {
        if (this != &other) {
            Disconnect();
        }
        return *this;
    }
    Connection(Connection&& other) noexcept : _subscription(std::exchange(other._subscription, {})) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Disconnect();
            _subscription = std::exchange(other._subscription, {});
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() noexcept
    {
        if (const auto subscription = std::exchange(_subscription, {}).lock()) {
            subscription->Disconnect();
        }
    }
    [[nodiscard]] bool Connected() const noexcept
    {
        const auto subscription = _subscription.lock();
        return subscription && subscription->Connected();
    }
    // Lets the subscription run on for as long as the event lives; this handle no longer ends it.
    void Release() noexcept { _subscription.reset(); }

private:
    std::weak_ptr<Detail::Subscription> _subscription;
};

} // namespace Engine
