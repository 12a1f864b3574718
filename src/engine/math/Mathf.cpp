#include "engine/math/Mathf.h"

namespace Engine::Mathf {

float Round(float value) noexcept
{
    if (!std::isfinite(value)) {
        return value;
    }
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction > 0.5F) {
        return lower + 1.0F;
    }
    if (fraction < 0.5F) {
        return lower;
    }
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2.0F) == 0.0F ? lower : lower + 1.0F;
}

float Repeat(float t, float length) noexcept { return Clamp(t - std::floor(t / length) * length, 0.0F, length); }

float PingPong(float t, float length) noexcept
{
    const float wrapped = Repeat(t, length * 2.0F);
    // Folds the second half back: t = 4 with length 3 gives 2.
    return length - Abs(wrapped - length);
}

float MoveTowards(float current, float target, float maxDelta) noexcept
{
    // Landing on the target here prevents overshoot. A negative maxDelta moves away from it.
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) noexcept
{
    float delta = Repeat(target - current, 360.0F);
    // Keeps the result within -180 to 180: from 10 to 350 is 340, which becomes -20.
    if (delta > 180.0F) {
        delta -= 360.0F;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) noexcept { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) noexcept
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        // Returns target as given, which may be whole turns away from current.
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) noexcept { return Abs(b - a) < Max(1e-6F * Max(Abs(a), Abs(b)), Epsilon * 8.0F); }

float SmoothStep(float from, float to, float t) noexcept
{
    t = Clamp01(t);
    t = -2.0F * t * t * t + 3.0F * t * t;
    return to * t + from * (1.0F - t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
    float deltaTime) noexcept
{
    // Closed-form approximation of a critically damped spring (Game Programming Gems 4, 1.10).
    smoothTime = Max(0.0001F, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot the target: land on it and stop.
    if ((originalTarget - current > 0.0F) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0F;
    }
    return output;
}

} // namespace Engine::Mathf
