/*
 * Implements the longer Vector2 operations as pure functions, testing squared lengths first so
 * that divisions by a near-zero length are avoided.
 */
#include "engine/math/Vector2.h"

namespace Engine {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) noexcept
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test prevents 0/0 below, and the squared comparison prevents overshoot: from (0, 0)
    // towards (3, 4) a step of 5 returns the target, while a step of 2 gives (1.2, 1.6).
    if (sqrDistance == 0.0F || (maxDistanceDelta >= 0.0F && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) noexcept
{
    const float sqrLength = vector.SqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return vector / Mathf::Sqrt(sqrLength) * maxLength;
    }
    return vector;
}

Vector2 Vector2::Project(const Vector2& vector, const Vector2& onNormal) noexcept
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return zero;
    }
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) noexcept
{
    // The normal must have unit length: (1, -1) against (0, 1) has dot -1 and becomes (1, 1).
    return direction - 2.0F * Dot(normal, direction) * normal;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) noexcept
{
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15F) {
        return 0.0F;
    }
    // Rounding can push the cosine slightly past 1, where an arc cosine is undefined, hence the
    // clamp.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0F, 1.0F)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) noexcept
{
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

} // namespace Engine
