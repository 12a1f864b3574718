#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A shape that takes part in contacts. Only trigger contacts exist in this engine: a pair touches when
// at least one side is a trigger and at least one side carries a Rigidbody, as engines require.
class Collider : public Behaviour {
public:
    bool IsTrigger = false;

    // The shape's axis-aligned box in world space.
    [[nodiscard]] virtual Bounds WorldBounds() const = 0;
    // Whether the shapes overlap; the boxes have already been found to overlap.
    [[nodiscard]] virtual bool Overlaps(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class BoxCollider final : public Collider {
public:
    Vector3 Center{0.0F, 0.0F, 0.0F};
    Vector3 Size{1.0F, 1.0F, 1.0F};

    [[nodiscard]] Bounds WorldBounds() const override;
};

class SphereCollider final : public Collider {
public:
    Vector3 Center{0.0F, 0.0F, 0.0F};
    float Radius = 0.5F;

    [[nodiscard]] Bounds WorldBounds() const override;
    [[nodiscard]] bool Overlaps(const Collider& other) const override;
    [[nodiscard]] Vector3 WorldCenter() const;
    [[nodiscard]] float WorldRadius() const;
};

// Marks an object as a moving body; kinematic bodies are moved by code, not by forces.
class Rigidbody final : public Component {
public:
    bool IsKinematic = true;
    bool UseGravity = false;
};

} // namespace Engine
