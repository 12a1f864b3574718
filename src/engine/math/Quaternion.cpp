#include "engine/math/Quaternion.h"

namespace Engine {

namespace {

// Degrees wrapped into [0, 360), with float noise just below 360 read as 0.
float WrapDegrees(float degrees) noexcept
{
    float wrapped = Mathf::Repeat(degrees, 360.0F);
    // A tiny negative angle such as -0.00005 wraps to about 359.99995, which should read as 0.
    if (wrapped >= 360.0F - 1e-4F) {
        wrapped = 0.0F;
    }
    return wrapped + 0.0F; // turns -0 into 0
}

// Rotation whose x, y and z axes are the given orthonormal columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) noexcept
{
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a component that is at least about 0.5, and s is four times it, so the
    // divisions stay well conditioned. A half turn about x has trace -1 and w = 0; the second
    // branch then gives s = 4 and x = 1.
    if (trace > 0.0F) {
        const float s = Mathf::Sqrt(trace + 1.0F) * 2.0F;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25F * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0F + m00 - m11 - m22) * 2.0F;
        q = {0.25F * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0F + m11 - m00 - m22) * 2.0F;
        q = {(m01 + m10) / s, 0.25F * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0F + m22 - m00 - m11) * 2.0F;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25F * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) noexcept
{
    return AngleAxis(yDegrees, Vector3::up) * AngleAxis(xDegrees, Vector3::right)
        * AngleAxis(zDegrees, Vector3::forward);
}

Vector3 Quaternion::EulerAngles() const noexcept
{
    const Quaternion q = Normalized();
    // Elements of the rotation matrix Ry * Rx * Rz that isolate each angle.
    const float m12 = 2.0F * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine slightly past 1, where Asin would return NaN.
    const float sinPitch = Mathf::Clamp(-m12, -1.0F, 1.0F);
    const float pitch = Mathf::Asin(sinPitch);
    float yaw = 0.0F;
    float roll = 0.0F;
    // Within about 0.08 degrees of +-90 the elements used here all approach 0 and Atan2 would read
    // noise. The other branch keeps roll at 0: Euler(90, 50, 20) reads back as about (90, 30, 0).
    if (Mathf::Abs(sinPitch) < 0.999999F) {
        const float m02 = 2.0F * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0F - 2.0F * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0F * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0F - 2.0F * (q.x * q.x + q.z * q.z);
        yaw = Mathf::Atan2(m02, m22);
        roll = Mathf::Atan2(m10, m11);
    } else {
        const float m00 = 1.0F - 2.0F * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0F * (q.x * q.z - q.w * q.y);
        yaw = Mathf::Atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) noexcept
{
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0F) {
        return identity;
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5F;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const noexcept
{
    const Quaternion q = Normalized();
    // A negative w gives more than 180 degrees: w = -0.7071 reads as about 270.
    degrees = 2.0F * Mathf::Acos(Mathf::Clamp(q.w, -1.0F, 1.0F)) * Mathf::Rad2Deg;
    const float s = Mathf::Sqrt(Mathf::Max(0.0F, 1.0F - q.w * q.w));
    // s is the sine of the half angle; near 0 the axis is undefined and x stands in.
    axis = s > 1e-6F ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) noexcept
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0F) {
        return identity;
    }
    const Vector3 r = Vector3::Cross(upwards, f).Normalized();
    if (r.SqrMagnitude() == 0.0F) {
        return FromToRotation(Vector3::forward, f);
    }
    // Forward is kept exactly and up is recomputed at right angles to it; both inputs are
    // perpendicular unit vectors, so this cross product needs no normalising.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) noexcept
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0F || b.SqrMagnitude() == 0.0F) {
        return identity;
    }
    const float dot = Vector3::Dot(a, b);
    if (dot < -0.999999F) {
        // Opposite directions: any axis at right angles to `from` does, prefer one in the x/z plane.
        Vector3 axis = Vector3::Cross(Vector3::up, a);
        // `from` lies along the up axis, so that cross product vanishes.
        if (axis.SqrMagnitude() < 1e-6F) {
            axis = Vector3::Cross(Vector3::right, a);
        }
        return AngleAxis(180.0F, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which normalise to the
    // half-angle sine and cosine without trigonometry. Forward to right gives (0, 1, 0, 1), a 90
    // degree turn about up.
    return Quaternion(c.x, c.y, c.z, 1.0F + dot).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) noexcept
{
    const float angle = Angle(from, to);
    if (angle == 0.0F) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0F, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) noexcept
{
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength == 0.0F) {
        return identity;
    }
    // Dividing by the squared length also inverts quaternions that are not unit length.
    return {-rotation.x / sqrLength, -rotation.y / sqrLength, -rotation.z / sqrLength, rotation.w / sqrLength};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) noexcept
{
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0F);
    // Angles below about 0.16 degrees count as 0, which makes RotateTowards return the target
    // itself.
    return dot > 1.0F - 1e-6F ? 0.0F : Mathf::Acos(dot) * 2.0F * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) noexcept
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) noexcept
{
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0F) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float weightA = 1.0F - t;
    float weightB = t;
    if (cosine < 0.9995F) {
        const float angle = Mathf::Acos(cosine);
        const float sine = Mathf::Sin(angle);
        weightA = Mathf::Sin((1.0F - t) * angle) / sine;
        weightB = Mathf::Sin(t * angle) / sine;
    }
    return Quaternion(weightA * a.x + weightB * end.x, weightA * a.y + weightB * end.y, weightA * a.z + weightB * end.z,
        weightA * a.w + weightB * end.w)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) noexcept
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) noexcept
{
    const float sign = Dot(a, b) < 0.0F ? -1.0F : 1.0F;
    const float weightA = 1.0F - t;
    const float weightB = t * sign;
    return Quaternion(weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y, weightA * a.z + weightB * b.z,
        weightA * a.w + weightB * b.w)
        .Normalized();
}

Quaternion Quaternion::Normalized() const noexcept
{
    const float length = Mathf::Sqrt(Dot(*this, *this));
    if (length == 0.0F) {
        return identity;
    }
    return {x / length, y / length, z / length, w / length};
}

} // namespace Engine
