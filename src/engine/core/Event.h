#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// A multicast event. Handlers run in the order they were added; a handler added or removed while the
// event runs takes effect from the next invocation, because Invoke works on a snapshot. The snapshot is
// shared, not copied: the handler list is copied only when it changes while an invocation holds it.
template <typename... Args>
class Event final {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) { Writable().push_back(std::move(handler)); }

    // Removes the most recently added equal handler, as multicast delegates do.
    bool Remove(const Handler& handler)
    {
        if (!_handlers) {
            return false;
        }
        const auto found = std::find(_handlers->rbegin(), _handlers->rend(), handler);
        if (found == _handlers->rend()) {
            return false;
        }
        const auto index = static_cast<std::ptrdiff_t>(std::distance(_handlers->begin(), std::next(found).base()));
        auto& handlers = Writable();
        handlers.erase(handlers.begin() + index);
        return true;
    }

    [[nodiscard]] bool Contains(const Handler& handler) const
    {
        return _handlers && std::find(_handlers->begin(), _handlers->end(), handler) != _handlers->end();
    }

    void Clear() noexcept { _handlers.reset(); }
    [[nodiscard]] std::size_t Count() const noexcept { return _handlers ? _handlers->size() : 0; }
    [[nodiscard]] bool Empty() const noexcept { return Count() == 0; }

    void Invoke(Args... args) const
    {
        if (!_handlers || _handlers->empty()) {
            return;
        }
        const std::shared_ptr<const std::vector<Handler>> snapshot = _handlers;
        for (const Handler& handler : *snapshot) {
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
    // The list to change: a fresh copy when a running invocation still holds the current one.
    std::vector<Handler>& Writable()
    {
        if (!_handlers) {
            _handlers = std::make_shared<std::vector<Handler>>();
        } else if (_handlers.use_count() > 1) {
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        }
        return *_handlers;
    }

    std::shared_ptr<std::vector<Handler>> _handlers;
};

} // namespace Engine
