#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace Engine {

Plane::Plane(const Vector3& normal, float distance) noexcept : _normal(normal.Normalized()), _distance(distance) {}

Plane::Plane(const Vector3& normal, const Vector3& point) noexcept { SetNormalAndPosition(normal, point); }

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) noexcept { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(const Vector3& normal, const Vector3& point) noexcept
{
    _normal = normal.Normalized();
    // Normal (0, 2, 0) through (0, 3, 0) gives -3, not -6, because the normal is already unit
    // length.
    _distance = -Vector3::Dot(_normal, point);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) noexcept
{
    _normal = Vector3::Cross(b - a, c - a).Normalized();
    _distance = -Vector3::Dot(_normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const noexcept
{
    const float approach = Vector3::Dot(ray.Direction(), _normal);
    const float height = -Vector3::Dot(ray.Origin(), _normal) - _distance;
    if (Mathf::Approximately(approach, 0.0F)) {
        enter = 0.0F;
        return false;
    }
    // From y = 5 straight down onto y = 0, -5 / -1 gives 5. An origin on the plane gives 0 and
    // false.
    enter = height / approach;
    return enter > 0.0F;
}

} // namespace Engine
