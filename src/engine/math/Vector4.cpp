/*
 * Implements stepping, length limiting and projection for Vector4, with w counted as an ordinary
 * fourth component.
 */
#include "engine/math/Vector4.h"

namespace Engine {

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) noexcept
{
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0F || (maxDistanceDelta >= 0.0F && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From zero towards (2, 2, 2, 2) the distance is 4, so a step of 1 gives (0.5, 0.5, 0.5, 0.5).
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::ClampMagnitude(const Vector4& vector, float maxLength) noexcept
{
    const float sqrLength = vector.SqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return vector / Mathf::Sqrt(sqrLength) * maxLength;
    }
    return vector;
}

Vector4 Vector4::Project(const Vector4& vector, const Vector4& onNormal) noexcept
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return zero;
    }
    // Dividing by the squared length lets onNormal have any length above the threshold.
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

} // namespace Engine
