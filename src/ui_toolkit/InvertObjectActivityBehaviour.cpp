/*
 * Applies one activity value to the listed objects, skipping references that hold no object.
 */
#include "ui_toolkit/InvertObjectActivityBehaviour.h"

namespace Utils {

void InvertObjectActivityBehaviour::SetAll(bool active)
{
    for (const auto& object : InvertObjects) {
        if (Engine::GameObject* target = object.Get()) {
            target->SetActive(active);
        }
    }
}

} // namespace Utils
