#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"

#include <concepts>

namespace Utils {

// Scene-object helpers the screens and the interface pools use.
class SceneObjectUtils final {
public:
    SceneObjectUtils() = delete;

    // A copy of the template component's object under `parent`, keeping the template's world placement
    // but at unit local scale (templates are often authored under a scaled canvas); returns the copy's
    // component.
    template <typename T>
    requires std::derived_from<T, Engine::Component>
    static T& InstantiateTemplate(Engine::Transform& parent, const T& templ)
    {
        T& copy = parent.GetGameObject().GetWorld().Instantiate(templ, &parent, true);
        copy.GetTransform().SetLocalScale(Engine::Vector3(1.0F, 1.0F, 1.0F));
        return copy;
    }

    // Marks every child of `parent` for destruction at the end of the frame.
    static void DestroyChildren(Engine::Transform& parent);

    static void CopyPositionAndRotation(Engine::Transform& target, const Engine::Transform& source);

    // Makes the button run exactly this action, besides the listeners of the scene set-up: whatever was
    // added at run time before (by an earlier binding of a reused screen) goes.
    static void SetOnClickListener(Engine::Button& button, Engine::Delegate<void()> action);
    static void RemoveOnClickListener(Engine::Button& button);
};

} // namespace Utils
