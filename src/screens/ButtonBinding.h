#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "utils/SceneObjectUtils.h"

#include <concepts>

namespace Screens {

// Makes `button` call `method` of `owner` and nothing else bound at run time, as the screens re-bind
// their buttons at every opening. The owner is held by handle, so a button that outlives it does nothing.
template <typename T>
requires std::derived_from<T, Engine::Component>
void BindClick(Engine::Button* button, T& owner, void (T::*method)())
{
    if (button == nullptr) {
        return;
    }
    Utils::SceneObjectUtils::SetOnClickListener(*button, [self = Engine::Ref<T>(owner), method] {
        if (T* target = self.Get()) {
            (target->*method)();
        }
    });
}

} // namespace Screens
