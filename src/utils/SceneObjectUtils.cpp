/*
 * Clears the children of a transform, copies placement between transforms and replaces a button's
 * click listeners.
 */
#include "utils/SceneObjectUtils.h"

#include "engine/core/GameObject.h"

namespace Utils {

void SceneObjectUtils::DestroyChildren(Engine::Transform& parent)
{
    Engine::World& world = parent.GetGameObject().GetWorld();
    // Destruction waits for the end of the frame, so the indices stay valid during the loop.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        world.Destroy(parent.GetChild(i).GetGameObject());
    }
}

void SceneObjectUtils::CopyPositionAndRotation(Engine::Transform& target, const Engine::Transform& source)
{
    // Scale is left as it is.
    target.SetPosition(source.Position());
    target.SetRotation(source.Rotation());
}

void SceneObjectUtils::SetOnClickListener(Engine::Button& button, Engine::Delegate<void()> action)
{
    // Removal comes first, or it would take the new action away too.
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener(std::move(action));
}

void SceneObjectUtils::RemoveOnClickListener(Engine::Button& button) { button.OnClick().RemoveAllListeners(); }

} // namespace Utils
