#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

// Spins Target about its own axes at a constant rate.
class SimpleRotator final : public Engine::Behaviour {
public:
    // Scene set-up: degrees per second about x, y and z.
    Engine::Ref<Engine::Transform> Target;
    Engine::Vector3 Eulers{0.0F, 0.0F, 0.0F};

    void Update() override;
};
