#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Spins Target about its own axes at a constant rate.
class SimpleRotator final : public Engine::Behaviour {
public:
    // Scene set-up: degrees per second about x, y and z.
    Engine::Ref<Engine::Transform> Target;
    Engine::Vector3 Eulers{0.0F, 0.0F, 0.0F};

    void Update() override;
};
