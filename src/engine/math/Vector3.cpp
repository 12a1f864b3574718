/*
 * Implements the longer Vector3 operations as pure functions; ProjectOnPlane builds on Project,
 * and SignedAngle adds a direction to the result of Angle.
 */
#include "engine/math/Vector3.h"

namespace Engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) noexcept
{
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Returning the target itself ends the movement exactly, without rounding error. A negative
    // step skips the distance test and moves away from the target.
    if (sqrDistance == 0.0F || (maxDistanceDelta >= 0.0F && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) noexcept
{
    const float sqrLength = vector.SqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        // Scales without turning: (0, 6, 8) limited to 5 becomes (0, 3, 4).
        return vector / Mathf::Sqrt(sqrLength) * maxLength;
    }
    return vector;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) noexcept
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return zero;
    }
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) noexcept
{
    // Removes the part along the normal: (1, 2, 3) with normal (0, 1, 0) leaves (1, 0, 3). A zero
    // normal leaves the vector unchanged, since Project then returns zero.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) noexcept
{
    return direction - 2.0F * Dot(normal, direction) * normal;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) noexcept
{
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15F) {
        return 0.0F;
    }
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0F, 1.0F)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) noexcept
{
    // Only the sign of the dot product is used, so the axis need not have unit length. From right
    // to forward the cross product is (0, -1, 0), giving -90 about up.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

} // namespace Engine
