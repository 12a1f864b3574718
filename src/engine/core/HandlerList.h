#pragma once

#include "engine/core/Connection.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Detail {

// The handlers of one event, oldest first, as Event and the widgets' events keep them.
//
// An invocation runs over the list as it was when it began: a handler added meanwhile waits for the
// next one. A handler removed meanwhile (by Remove, Clear or its connection) is not called any more,
// even by the invocation in progress, so a handler can safely end another one whose listener it is
// about to destroy. The list is shared with running invocations rather than copied for each; it is
// copied only when it changes while one holds it. An invocation keeps what it runs over alive by
// itself, so a handler may even destroy the event that calls it.
template <typename Handler>
class HandlerList final {
public:
    HandlerList() = default;
    // A copy calls the same handlers, as subscriptions of its own: the original's connections do not
    // end them.
    HandlerList(const HandlerList& other)
    {
        if (other._state) {
            for (const auto& slot : *other._state->slots) {
                if (slot->Connected()) {
                    Add(slot->handler);
                }
            }
        }
    }
    HandlerList& operator=(const HandlerList& other)
    {
        if (this != &other) {
            HandlerList copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    HandlerList(HandlerList&& other) noexcept = default;
    HandlerList& operator=(HandlerList&& other) noexcept
    {
        if (this != &other) {
            Clear();
            _state = std::move(other._state);
        }
        return *this;
    }
    ~HandlerList() { Clear(); }

    // The new handler's subscription, for a Connection to watch.
    std::weak_ptr<Subscription> Add(Handler handler)
    {
        if (!_state) {
            _state = std::make_shared<State>();
        }
        auto slot = std::make_shared<Slot>(std::move(handler), _state);
        _state->Writable().push_back(slot);
        return slot;
    }

    // Removes the most recently added equal handler.
    bool RemoveLast(const Handler& handler)
    {
        if (!_state) {
            return false;
        }
        const auto& slots = *_state->slots;
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            if ((*it)->Connected() && (*it)->handler == handler) {
                // A copy, not a reference: disconnecting takes the slot off the list it is read from.
                const std::shared_ptr<Slot> found = *it; // NOLINT(performance-unnecessary-copy-initialization)
                found->Disconnect();
                return true;
            }
        }
        return false;
    }

    // Removes every equal handler; returns how many there were.
    std::size_t RemoveAll(const Handler& handler)
    {
        if (!_state) {
            return 0;
        }
        std::vector<std::shared_ptr<Slot>> matching;
        for (const auto& slot : *_state->slots) {
            if (slot->Connected() && slot->handler == handler) {
                matching.push_back(slot);
            }
        }
        for (const auto& slot : matching) {
            slot->Disconnect();
        }
        return matching.size();
    }

    [[nodiscard]] bool Contains(const Handler& handler) const
    {
        if (!_state) {
            return false;
        }
        return std::any_of(_state->slots->begin(), _state->slots->end(),
            [&handler](const auto& slot) { return slot->Connected() && slot->handler == handler; });
    }

    void Clear() noexcept
    {
        if (!_state) {
            return;
        }
        // The subscriptions end before the list goes: an invocation still running over them skips
        // the rest, and their connections read as disconnected.
        const std::shared_ptr<State> state = std::move(_state);
        for (const auto& slot : *state->slots) {
            slot->End();
        }
    }

    [[nodiscard]] std::size_t Count() const noexcept
    {
        if (!_state) {
            return 0;
        }
        return static_cast<std::size_t>(std::count_if(_state->slots->begin(), _state->slots->end(),
            [](const auto& slot) { return slot->Connected(); }));
    }

    template <typename... Args>
    void Invoke(Args&... args) const
    {
        Run(Take(), args...);
    }

private:
    struct Slot;

public:
    // What an invocation runs over. Taken before any handler runs, it lets an invocation go on after a
    // handler has destroyed the list: nothing of the list itself is touched any more.
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Slot>>>;

    [[nodiscard]] Snapshot Take() const noexcept { return _state ? Snapshot(_state->slots) : Snapshot(); }

    template <typename... Args>
    static void Run(const Snapshot& snapshot, Args&... args)
    {
        if (!snapshot) {
            return;
        }
        for (const auto& slot : *snapshot) {
            if (slot->Connected()) {
                slot->handler(args...);
            }
        }
    }

private:
    struct State;

    struct Slot final : Subscription {
        Slot(Handler slotHandler, const std::shared_ptr<State>& list) : handler(std::move(slotHandler)), owner(list) {}
        // The caller holds the slot, so taking it off the list cannot destroy it here.
        void Disconnect() noexcept override
        {
            if (!_connected) {
                return;
            }
            _connected = false;
            if (const auto list = owner.lock()) {
                list->Erase(*this);
            }
        }
        void End() noexcept { _connected = false; }

        // Kept until the last invocation holding the slot lets go: a handler may end its own
        // subscription while it runs.
        Handler handler;
        std::weak_ptr<State> owner;
    };

    struct State {
        std::shared_ptr<std::vector<std::shared_ptr<Slot>>> slots =
            std::make_shared<std::vector<std::shared_ptr<Slot>>>();

        // The list to change, without the ended slots: a fresh copy while an invocation holds it.
        std::vector<std::shared_ptr<Slot>>& Writable()
        {
            if (slots.use_count() > 1) {
                auto copy = std::make_shared<std::vector<std::shared_ptr<Slot>>>();
                copy->reserve(slots->size() + 1);
                for (const auto& slot : *slots) {
                    if (slot->Connected()) {
                        copy->push_back(slot);
                    }
                }
                slots = std::move(copy);
            } else {
                std::erase_if(*slots, [](const auto& slot) { return !slot->Connected(); });
            }
            return *slots;
        }

        void Erase(const Slot& ended) noexcept
        {
            // While an invocation holds the list it is left as it is (the ended slot is skipped) and
            // swept at the next change; copying it here could fail, and this must not.
            if (slots.use_count() > 1) {
                return;
            }
            std::erase_if(*slots, [&ended](const auto& slot) { return slot.get() == &ended || !slot->Connected(); });
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace Engine::Detail
