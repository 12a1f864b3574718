#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Corvane::Common {

// A scene component that reaches a module context through one static slot per context type, filled by
// the application when it creates the context. The slot shares ownership, so a component that runs after
// the application was disposed still sees a valid (disposed) context until a new one is published.
template <typename T>
class CorvaneBehavior : public Engine::Behaviour {
public:
    static void Inject(std::shared_ptr<T> context) { _context = std::move(context); }
    [[nodiscard]] static bool HasContext() noexcept { return _context != nullptr; }

    [[nodiscard]] T& Context() const
    {
        if (!_context) {
            throw std::logic_error(std::string("No context of type ") + typeid(T).name()
                + " has been published; the application must be created before this component runs");
        }
        return *_context;
    }

protected:
    CorvaneBehavior() = default;
    CorvaneBehavior(const CorvaneBehavior&) = default;

private:
    inline static std::shared_ptr<T> _context;
};

} // namespace Corvane::Common
