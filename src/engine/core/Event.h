#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/HandlerList.h"

#include <cstddef>
#include <utility>

namespace Engine {

// A multicast event. Handlers run in the order they were added. A handler added while the event runs
// is first called by the next invocation; a handler removed while it runs is not called again, not
// even by the invocation in progress.
//
// Listeners that can be destroyed before the event keep the Connection that Connect returns, so their
// handler ends with them; Add and Remove remain for handlers that outlive the event or are removed
// by hand.
template <typename... Args>
class Event final {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) { _handlers.Add(std::move(handler)); }
    [[nodiscard]] Connection Connect(Handler handler) { return Connection(_handlers.Add(std::move(handler))); }

    // Removes the most recently added equal handler, as multicast delegates do.
    bool Remove(const Handler& handler) { return _handlers.RemoveLast(handler); }

    [[nodiscard]] bool Contains(const Handler& handler) const { return _handlers.Contains(handler); }

    void Clear() noexcept { _handlers.Clear(); }
    [[nodiscard]] std::size_t Count() const noexcept { return _handlers.Count(); }
    [[nodiscard]] bool Empty() const noexcept { return Count() == 0; }

    void Invoke(Args... args) const { _handlers.Invoke(args...); }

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
    Detail::HandlerList<Handler> _handlers;
};

} // namespace Engine
