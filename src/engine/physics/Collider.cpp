/*
 * Gives colliders their world-space boxes and exact overlap tests, and signs them in and out of
 * the world's Physics service as they are enabled and disabled. Shapes are computed from the
 * Transform on each call, with nothing cached.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
} // namespace

// Hands the test to the sphere when the other side is one, so box against sphere gives the same
// answer in either order. The sphere's own test never calls back here, so this cannot recurse.
bool Collider::Overlaps(const Collider& other) const
{
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other)) {
        return sphere->Overlaps(*this);
    }
    return WorldBounds().Intersects(other.WorldBounds());
}

void Collider::OnEnable()
{
    // A world without a Physics service is allowed; the collider then takes part in no contacts.
    if (Physics* physics = GetWorld().FindService<Physics>()) {
        physics->Register(*this);
    }
}

void Collider::OnDisable()
{
    if (Physics* physics = GetWorld().FindService<Physics>()) {
        physics->Unregister(*this);
    }
}

Bounds BoxCollider::WorldBounds() const
{
    const Transform& transform = GetTransform();
    const Vector3 center = transform.TransformPoint(Center);
    // The box of a rotated box: project each half axis.
    const Vector3 half = Vector3::Scale(Size, transform.LossyScale()) * 0.5F;
    // Abs keeps opposite signs from cancelling in the sum. An unscaled box of size 2 turned 45°
    // about y has x and z axes reaching 0.71 each along world x, so its bounds are 2.83 wide
    // there.
    const Vector3 x = Abs(transform.TransformDirection({half.x, 0.0F, 0.0F}));
    const Vector3 y = Abs(transform.TransformDirection({0.0F, half.y, 0.0F}));
    const Vector3 z = Abs(transform.TransformDirection({0.0F, 0.0F, half.z}));
    return Bounds(center, (x + y + z) * 2.0F);
}

Vector3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(Center); }

// A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1,
// 2, -3) gives 1.5.
float SphereCollider::WorldRadius() const
{
    const Vector3 scale = Abs(GetTransform().LossyScale());
    return Radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::WorldBounds() const
{
    const float radius = WorldRadius();
    return Bounds(WorldCenter(), Vector3(radius, radius, radius) * 2.0F);
}

bool SphereCollider::Overlaps(const Collider& other) const
{
    const Vector3 center = WorldCenter();
    const float radius = WorldRadius();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other)) {
        // Squared lengths avoid a square root, and touching counts: radii 1 and 2 at distance 3
        // compare 9 <= 9.
        const float reach = radius + sphere->WorldRadius();
        return (center - sphere->WorldCenter()).SqrMagnitude() <= reach * reach;
    }
    // Sphere against a box: the closest point of the box.
    const Bounds box = other.WorldBounds();
    // Clamps the centre into the box. For a box from -1 to 1 and a centre at x = 3 the closest
    // point is x = 1; a centre inside is its own closest point, at distance 0.
    const Vector3 closest = Vector3::Min(Vector3::Max(center, box.Min()), box.Max());
    return (closest - center).SqrMagnitude() <= radius * radius;
}

} // namespace Engine
