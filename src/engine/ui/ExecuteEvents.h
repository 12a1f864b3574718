#pragma once

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <exception>
#include <typeinfo>
#include <vector>

// Delivery of interface events to the components that handle them.
namespace Engine::ExecuteEvents {

// Whether a component on this object handles the event and takes part in the frame.
template <typename Handler>
[[nodiscard]] bool CanHandle(const GameObject& target)
{
    for (Handler* handler : target.GetComponents<Handler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Calls every enabled handler on the object; true when there was one. A handler that throws is
// logged and the others still run, so one faulty widget does not leave the pointer half-processed.
template <typename Handler, typename Call>
bool Execute(GameObject* target, Call&& call)
{
    if (target == nullptr) {
        return false;
    }
    bool handled = false;
    for (Handler* handler : target->GetComponents<Handler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        handled = true;
        try {
            call(*handler);
        } catch (const std::exception& exception) {
            Debug::DefaultLogger().LogException(exception, target->Path() + " (" + TypeName(typeid(*handler)) + ")");
        }
    }
    return handled;
}

// The nearest object from `start` up its parents with an enabled handler, or null.
template <typename Handler>
[[nodiscard]] GameObject* GetEventHandler(GameObject* start)
{
    for (GameObject* object = start; object != nullptr; object = object->Parent()) {
        if (CanHandle<Handler>(*object)) {
            return object;
        }
    }
    return nullptr;
}

// Sends the event to the nearest handling object up the chain and returns it (null when none).
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call)
{
    GameObject* handlerObject = GetEventHandler<Handler>(start);
    Execute<Handler>(handlerObject, call);
    return handlerObject;
}

} // namespace Engine::ExecuteEvents
