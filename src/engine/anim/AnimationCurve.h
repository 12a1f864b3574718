#pragma once

#include <vector>

namespace Engine {

// One key of a curve: a value at a time, with the slopes the curve leaves and enters it with.
struct Keyframe {
    float time = 0.0F;
    float value = 0.0F;
    float inTangent = 0.0F;
    float outTangent = 0.0F;
};

// A value over time, cubic Hermite between keys and flat beyond the first and last key. An infinite
// tangent holds the value of the key until the next one (a step).
class AnimationCurve final {
public:
    AnimationCurve() = default;
    // Keys are kept in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending at rest.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value `v` for ever.
    [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float v);

    // Adds a key (replacing one at the same time) and returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0F, 0.0F}); }
    [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return _keys; }
    [[nodiscard]] std::size_t Length() const noexcept { return _keys.size(); }
    // The time of the last key; 0 without keys.
    [[nodiscard]] float EndTime() const noexcept;

    // 0 without keys.
    [[nodiscard]] float Evaluate(float time) const noexcept;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
