/*
 * Holds curves, sprite keys and events on one time line, and turns a time into a pose that can be
 * written to a tree of game objects. Evaluate only reads the clip and fills an AnimationPose;
 * Apply then finds each target by path and blends the values in. Sprite keys and events are kept
 * sorted by time as they are added, and Length, Evaluate and EventsBetween rely on that order.
 * Events take no part in the pose: EventsBetween collects those in a time window, and
 * SendAnimationEvent delivers one to the components of an object.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// In seconds; the slack EventsBetween gives to the ends of its window.
constexpr double TimeTolerance = 1e-5;

// An empty path means the root itself. Callers take null as "no such object" and skip the value,
// so a clip still plays on an object that lacks some of the children.
GameObject* Resolve(GameObject& root, std::string_view path)
{
    if (path.empty()) {
        return &root;
    }
    Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

// The index of the channel within a Color, or -1 when the property is no colour, which callers use
// to go on to the transform.
int ColorChannel(AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::ColorR: return 0;
    case AnimatedProperty::ColorG: return 1;
    case AnimatedProperty::ColorB: return 2;
    case AnimatedProperty::ColorA: return 3;
    default: return -1;
    }
}

// X falls under the default along with everything else, so alpha and colours must be ruled out
// before the call.
int VectorAxis(AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalScaleY: return 1;
    case AnimatedProperty::LocalPositionZ:
    case AnimatedProperty::LocalScaleZ: return 2;
    default: return 0;
    }
}

bool IsScale(AnimatedProperty property)
{
    return property == AnimatedProperty::LocalScaleX || property == AnimatedProperty::LocalScaleY
        || property == AnimatedProperty::LocalScaleZ;
}

void ApplyValue(GameObject& target, AnimatedProperty property, float value, float weight)
{
    if (property == AnimatedProperty::CanvasGroupAlpha) {
        if (CanvasGroup* group = target.GetComponent<CanvasGroup>()) {
            group->SetAlpha(Mathf::LerpUnclamped(group->Alpha(), value, weight));
        }
        return;
    }
    const int channel = ColorChannel(property);
    if (channel >= 0) {
        // A SpriteRenderer goes before a Graphic, here and in ReadAnimatedValue, so that both work
        // on the same component.
        if (SpriteRenderer* renderer = target.GetComponent<SpriteRenderer>()) {
            Color color = renderer->GetColor();
            color[channel] = Mathf::LerpUnclamped(color[channel], value, weight);
            renderer->SetColor(color);
        } else if (Graphic* graphic = target.GetComponent<Graphic>()) {
            Color color = graphic->GetColor();
            color[channel] = Mathf::LerpUnclamped(color[channel], value, weight);
            graphic->SetColor(color);
        }
        return;
    }
    Transform& transform = target.GetTransform();
    const bool scale = IsScale(property);
    // The whole vector is read and one axis changed, so curves on the other axes keep what they
    // wrote.
    Vector3 vector = scale ? transform.LocalScale() : transform.LocalPosition();
    const int axis = VectorAxis(property);
    vector[axis] = Mathf::LerpUnclamped(vector[axis], value, weight);
    if (scale) {
        transform.SetLocalScale(vector);
    } else {
        transform.SetLocalPosition(vector);
    }
}

} // namespace

std::optional<float> ReadAnimatedValue(GameObject& root, std::string_view path, AnimatedProperty property)
{
    GameObject* target = Resolve(root, path);
    if (target == nullptr) {
        return std::nullopt;
    }
    if (property == AnimatedProperty::CanvasGroupAlpha) {
        const CanvasGroup* group = target->GetComponent<CanvasGroup>();
        return group != nullptr ? std::optional<float>(group->Alpha()) : std::nullopt;
    }
    const int channel = ColorChannel(property);
    if (channel >= 0) {
        if (const SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>()) {
            return renderer->GetColor()[channel];
        }
        if (const Graphic* graphic = target->GetComponent<Graphic>()) {
            return graphic->GetColor()[channel];
        }
        return std::nullopt;
    }
    // What is neither alpha nor colour is a scale or a position, and each object has a transform,
    // so this always yields a value.
    const Transform& transform = target->GetTransform();
    return (IsScale(property) ? transform.LocalScale() : transform.LocalPosition())[VectorAxis(property)];
}

void AnimationPose::Apply(GameObject& root, float weight) const
{
    for (const Value& value : values) {
        if (GameObject* target = Resolve(root, value.path)) {
            ApplyValue(*target, value.property, value.value, weight);
        }
    }
    // Sprites cannot be blended, so they switch as a whole once the weight reaches one half.
    if (weight < 0.5F) {
        return;
    }
    for (const SpriteValue& sprite : sprites) {
        GameObject* target = Resolve(root, sprite.path);
        if (target == nullptr) {
            continue;
        }
        if (SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>()) {
            // The pose points at the sprite inside the clip's key, so the clip and its keys must
            // outlive the pose unchanged.
            renderer->SetSprite(*sprite.sprite);
        } else if (Image* image = target->GetComponent<Image>()) {
            image->SetSprite(*sprite.sprite);
        }
    }
}

AnimationClip::AnimationClip(std::string name) : _name(std::move(name)) {}

void AnimationClip::SetFrameRate(float frameRate)
{
    // Written as a negation so that NaN, for which each comparison is false, is refused too.
    if (!(frameRate > 0.0F) || !std::isfinite(frameRate)) {
        throw std::invalid_argument("an animation clip's frame rate must be positive");
    }
    _frameRate = frameRate;
}

float AnimationClip::Length() const noexcept
{
    // A negative value means that no length was set; the length then follows from the content on
    // each call. An explicit 0 counts as set.
    if (_explicitLength >= 0.0F) {
        return _explicitLength;
    }
    float length = 0.0F;
    for (const CurveBinding& binding : _curves) {
        length = std::max(length, binding.curve.EndTime());
    }
    for (const SpriteBinding& binding : _sprites) {
        if (!binding.keys.empty()) {
            // The last key is the latest one because SetSpriteKeys sorts them.
            length = std::max(length, binding.keys.back().time);
        }
    }
    for (const AnimationEvent& event : _events) {
        length = std::max(length, event.time);
    }
    return length;
}

void AnimationClip::SetLength(float seconds)
{
    if (!(seconds >= 0.0F) || !std::isfinite(seconds)) {
        throw std::invalid_argument("an animation clip's length must be a finite number of seconds, at least 0");
    }
    _explicitLength = seconds;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve)
{
    // One curve per path and property; a second one would be written over the first in every pose.
    for (CurveBinding& binding : _curves) {
        if (binding.path == path && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    }
    _curves.push_back(CurveBinding{std::move(path), property, std::move(curve)});
}

void AnimationClip::SetSpriteFrames(std::string path, const std::vector<std::shared_ptr<Sprite>>& sprites,
    float frameRate)
{
    // Comes first because it throws on a bad rate, before the division below and before any key is
    // changed.
    SetFrameRate(frameRate);
    std::vector<SpriteKeyframe> keys;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Three sprites at 10 frames a second get keys at 0, 0.1 and 0.2, and the closing key at
        // 0.3 brings the length to 0.3.
        keys.push_back(SpriteKeyframe{static_cast<float>(i) / frameRate, sprites[i]});
    }
    if (!sprites.empty()) {
        // The closing key holds the last sprite for its whole frame.
        keys.push_back(SpriteKeyframe{static_cast<float>(sprites.size()) / frameRate, sprites.back()});
    }
    SetSpriteKeys(std::move(path), std::move(keys));
}

void AnimationClip::SetSpriteKeys(std::string path, std::vector<SpriteKeyframe> keys)
{
    // Stable, so of keys with equal times the one given last stays last, and that is the one
    // Evaluate shows.
    std::stable_sort(keys.begin(), keys.end(),
        [](const SpriteKeyframe& a, const SpriteKeyframe& b) { return a.time < b.time; });
    for (SpriteBinding& binding : _sprites) {
        if (binding.path == path) {
            binding.keys = std::move(keys);
            return;
        }
    }
    _sprites.push_back(SpriteBinding{std::move(path), std::move(keys)});
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // Inserts behind events of the same time, so these fire in the order they were added.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
        [](float time, const AnimationEvent& existing) { return time < existing.time; });
    _events.insert(at, std::move(event));
}

AnimationPose AnimationClip::Evaluate(float time) const
{
    AnimationPose pose;
    Evaluate(time, pose);
    return pose;
}

void AnimationClip::Evaluate(float time, AnimationPose& pose) const
{
    const float t = std::clamp(time, 0.0F, Length());
    // Clearing keeps the vectors' storage, so a caller that passes the same pose each frame avoids
    // most allocations.
    pose.values.clear();
    pose.sprites.clear();
    pose.values.reserve(_curves.size());
    for (const CurveBinding& binding : _curves) {
        pose.values.push_back(AnimationPose::Value{binding.path, binding.property, binding.curve.Evaluate(t)});
    }
    for (const SpriteBinding& binding : _sprites) {
        if (binding.keys.empty()) {
            continue;
        }
        const auto after = std::upper_bound(binding.keys.begin(), binding.keys.end(), t,
            [](float value, const SpriteKeyframe& key) { return value < key.time; });
        // Takes the last key at or before t: with keys at 0, 0.1 and 0.2, both 0.1 and 0.15 show
        // the second. Before the first key, the first one is shown.
        const SpriteKeyframe& key = after == binding.keys.begin() ? *after : *(after - 1);
        pose.sprites.push_back(AnimationPose::SpriteValue{binding.path, &key.sprite});
    }
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const { Evaluate(time).Apply(root); }

void AnimationClip::SampleAnimation(GameObject& root, float time, AnimationPose& scratch) const
{
    Evaluate(time, scratch);
    scratch.Apply(root);
}

// Appends to `out` without clearing it. The pointers lead into the clip's own list and hold only
// until AddEvent changes it.
void AnimationClip::EventsBetween(double from, double to, bool includeFrom, bool looping,
    std::vector<const AnimationEvent*>& out) const
{
    if (_events.empty() || to < from) {
        return;
    }
    // Frame times add up in single precision; a key a hair beyond the sum still counts as reached, and the
    // next window starts as far on, so each event is met exactly once.
    const auto met = [&](double at) {
        return (includeFrom ? at >= from : at > from + TimeTolerance) && at <= to + TimeTolerance;
    };
    const double length = Length();
    if (!looping || length <= 0.0) {
        for (const AnimationEvent& event : _events) {
            if (met(event.time)) {
                out.push_back(&event);
            }
        }
        return;
    }
    // A frame far longer than a short looping clip meets each event a bounded number of times.
    constexpr double MaxPasses = 16.0;
    // Times run on over the loops, so an event recurs at pass * length + its time. With length 1,
    // a window from 0.9 to 2.1 covers passes 0 to 2; an event at 0.5 is tried at 0.5, 1.5 and 2.5
    // and met once, at 1.5.
    const double firstPass = std::floor(from / length);
    const double lastPass = std::min(std::floor((to + TimeTolerance) / length), firstPass + MaxPasses);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const AnimationEvent& event : _events) {
            if (met(pass * length + event.time)) {
                out.push_back(&event);
            }
        }
    }
}

void SendAnimationEvent(GameObject& target, const AnimationEvent& event, const AnimationClip& clip)
{
    // A handler may add or destroy components; the call goes to the ones there when the event fired.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target.Components()) {
        // A Ref to a component that an earlier handler destroyed comes back null below and is
        // passed over.
        receivers.emplace_back(component.get());
    }
    bool handled = false;
    for (const Ref<Component>& receiver : receivers) {
        if (Component* component = receiver.Get()) {
            // The call stands left of ||, so each remaining component gets the message even after
            // one has handled it.
            handled = component->ReceiveMessage(event.functionName) || handled;
        }
    }
    if (!handled) {
        Debug::LogWarning("Animation event '" + event.functionName + "' of clip '" + clip.Name()
            + "' has no receiver on " + target.Path());
    }
}

} // namespace Engine
