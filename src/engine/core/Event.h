#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// A multicast event. Handlers run in the order they were added; a handler added or removed while the
// event runs takes effect from the next invocation, because Invoke works on a snapshot.
template <typename... Args>
class Event final {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }

    // Removes the most recently added equal handler, as multicast delegates do.
    bool Remove(const Handler& handler)
    {
        const auto found = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (found == _handlers.rend()) {
            return false;
        }
        _handlers.erase(std::next(found).base());
        return true;
    }

    [[nodiscard]] bool Contains(const Handler& handler) const
    {
        return std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end();
    }

    void Clear() noexcept { _handlers.clear(); }
    [[nodiscard]] std::size_t Count() const noexcept { return _handlers.size(); }
    [[nodiscard]] bool Empty() const noexcept { return _handlers.empty(); }

    void Invoke(Args... args) const
    {
        if (_handlers.empty()) {
            return;
        }
        const std::vector<Handler> snapshot = _handlers;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }

    Event& operator+=(Handler handler)
    {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler)
    {
        Remove(handler);
        return *this;
    }

private:
    std::vector<Handler> _handlers;
};

} // namespace Engine
