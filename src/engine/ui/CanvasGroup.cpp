/*
 * Walks from an object up its parent chain on each call and combines the canvas groups it meets.
 * The three queries share that walk and differ only in their visitor, which can end it early by
 * returning false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

// Visits the enabled groups from the object upwards, stopping after one that ignores its parents or
// when the visitor says so.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit&& visit)
{
    for (const GameObject* current = &object; current != nullptr; current = current->Parent()) {
        bool stopped = false;
        current->ForEachComponent<CanvasGroup>([&](const Component& /*component*/, const CanvasGroup& group) {
            if (!group.IsEnabled()) {
                // Going on here skips a disabled group altogether, so its flag to ignore parents
                // does not end the walk either.
                return true;
            }
            // The group is visited before its flag is read, so it still counts itself: 0.5 under a
            // parent of 0.5 gives 0.5, not 0.25.
            stopped = !visit(group) || group.IgnoreParentGroups();
            return !stopped;
        });
        if (stopped) {
            return;
        }
    }
}

} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float alpha = 1.0F;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object)
{
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& group) {
        blocks = group.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace Engine
