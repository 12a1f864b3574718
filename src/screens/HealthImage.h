#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

// One health icon of the top menu, full or empty.
class HealthImage final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Ref<Engine::GameObject> OnImage;
    Engine::Ref<Engine::GameObject> OffImage;

    HealthImage() = default;
    // Out of line: the handles' types are complete only there.
    HealthImage(const HealthImage& other);

    void SetTurnOn(bool active);
    [[nodiscard]] bool IsTurnedOn() const;
};
