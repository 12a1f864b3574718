/*
 * Builds keyframe curves and samples them. The constructor and AddKey both leave the keys sorted
 * by time, which the binary searches in AddKey and Evaluate rely on. Evaluate holds the end values
 * outside the keyed range and otherwise joins the two keys around the time with a cubic.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    // Keys at equal times all stay, in the order given; Evaluate then jumps at that time to the
    // last of them.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero below, so one key with v0 remains.
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0, 0.0F, 0.0F}});
    }
    // Equal slopes at both ends make the cubic a straight line: (0, 0) to (2, 4) has slope 2 and
    // gives 2 at time 1.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0F, slope}, Keyframe{t1, v1, slope, 0.0F}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0, 0.0F, 0.0F}});
    }
    return AnimationCurve({Keyframe{t0, v0, 0.0F, 0.0F}, Keyframe{t1, v1, 0.0F, 0.0F}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return AnimationCurve({Keyframe{t0, v, 0.0F, 0.0F}, Keyframe{t1, v, 0.0F, 0.0F}});
}

std::size_t AnimationCurve::AddKey(const Keyframe& key)
{
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
        [](const Keyframe& existing, float time) { return existing.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
        return static_cast<std::size_t>(at - _keys.begin());
    }
    return static_cast<std::size_t>(_keys.insert(at, key) - _keys.begin());
}

float AnimationCurve::EndTime() const noexcept { return _keys.empty() ? 0.0F : _keys.back().time; }

float AnimationCurve::Evaluate(float time) const noexcept
{
    if (_keys.empty()) {
        return 0.0F;
    }
    // NaN fails every comparison, so without this test the search below would return end().
    if (std::isnan(time) || time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The time lies strictly inside the range here, so both neighbours exist and span is above
    // zero.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0F * t3 - 3.0F * t2 + 1.0F;
    const float h10 = t3 - 2.0F * t2 + t;
    const float h01 = -2.0F * t3 + 3.0F * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Engine
