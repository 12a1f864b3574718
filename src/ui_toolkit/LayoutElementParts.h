#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/ILayoutElementHandler.h"
#include "ui_toolkit/LayoutAnimatorVisualElementBehaviour.h"

#include <fmt/core.h>

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

namespace Utils::LayoutAnimator::Utils {

// The handler of a visual, reached through its component's handle, so it reads as absent once the
// component is gone.
class HandlerRef final {
public:
    HandlerRef() = default;
    explicit HandlerRef(ILayoutElementHandler& handler);

    [[nodiscard]] ILayoutElementHandler* Get() const noexcept { return _component ? _handler : nullptr; }

private:
    Engine::Ref<Engine::Component> _component;
    ILayoutElementHandler* _handler = nullptr;
};

// The handler of a visual: its main component when that is one, else one on the same object, else a
// default animator added to it.
[[nodiscard]] HandlerRef FindOrAddHandler(Engine::Component& mainComponent);
[[nodiscard]] LayoutAnimatorVisualElementBehaviour& FindOrAddElementBehaviour(Engine::GameObject& visual);

// "VisualParent": the parent of the visuals, beside the placeholders' parent, so the layout group
// never sees the visuals.
[[nodiscard]] Engine::RectTransform& CreateVisualParent(Engine::Transform& virtualLayoutParent);
// A bare rectangle "Virtual <template>" sized like the template, as the last child of the parent.
[[nodiscard]] Engine::RectTransform& CreatePlaceholder(Engine::Transform& virtualLayoutParent,
    const Engine::Component& templateComponent);

template <typename T>
[[nodiscard]] bool IsNull(const T& item)
{
    if constexpr (requires { item == nullptr; }) {
        return item == nullptr;
    } else {
        return false;
    }
}

// How an item reads in a log line: what it points at for handles, its own text form otherwise.
template <typename T>
[[nodiscard]] std::string Describe(const T& item)
{
    if constexpr (requires {
                      item == nullptr;
                      *item;
                  }) {
        return item == nullptr ? std::string("null") : Describe(*item);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(item);
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", item);
    } else if constexpr (requires(std::ostream & stream) { stream << item; }) {
        std::ostringstream stream;
        stream << item;
        return stream.str();
    } else {
        return "(item)";
    }
}

} // namespace Utils::LayoutAnimator::Utils
