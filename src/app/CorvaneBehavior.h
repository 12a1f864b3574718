#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Corvane::Common {

// A scene component that reaches a module context through one static slot per context type, filled by
// the application when it creates the context. The slot does not own the context: a context lives as
// long as its application keeps it, so asking for it after the application has let it go fails with a
// clear error instead of reaching a freed object.
template <typename T>
class CorvaneBehavior : public Engine::Behaviour {
public:
    static void Inject(const std::shared_ptr<T>& context) { _context = context; }
    [[nodiscard]] static bool HasContext() noexcept { return !_context.expired(); }

    [[nodiscard]] T& Context() const
    {
        const std::shared_ptr<T> context = _context.lock();
        if (!context) {
            throw std::logic_error(std::string("No live context of type ") + typeid(T).name()
                + " is published; the application must exist while this component runs");
        }
        // The application's context map keeps the object alive beyond this call.
        return *context;
    }

protected:
    CorvaneBehavior() = default;
    CorvaneBehavior(const CorvaneBehavior&) = default;

private:
    inline static std::weak_ptr<T> _context;
};

} // namespace Corvane::Common
