#pragma once

#include "engine/anim/AnimationCurve.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Sprite;

// How a clip continues past its end.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// What a curve drives on its target object. Colours are those of the target's sprite renderer, or else
// of its interface graphic; the canvas group's alpha fades a whole interface subtree.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    CanvasGroupAlpha,
};

// A named call at a time of a clip: every component of the animated object gets ReceiveMessage(name).
struct AnimationEvent {
    float time = 0.0F;
    std::string functionName;
};

// A curve bound to an object below the animated root, by its path of child names ("" is the root).
struct CurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

struct SpriteKeyframe {
    float time = 0.0F;
    std::shared_ptr<Sprite> sprite;
};

// The sprite a sprite renderer (or else an interface image) shows over time, each sprite from its key to
// the next.
struct SpriteBinding {
    std::string path;
    std::vector<SpriteKeyframe> keys;
};

// The values a clip gives at one moment, not yet written to any object. Views into the clip: keep the
// clip alive while the pose is used.
struct AnimationPose {
    struct Value {
        std::string_view path;
        AnimatedProperty property;
        float value;
    };
    struct SpriteValue {
        std::string_view path;
        const std::shared_ptr<Sprite>* sprite;
    };
    std::vector<Value> values;
    std::vector<SpriteValue> sprites;

    // Writes the pose under `root`, blended with what is there by `weight` (1 replaces it). Sprites switch
    // from a weight of one half. Bindings whose object or renderer is missing are skipped.
    void Apply(GameObject& root, float weight = 1.0F) const;
};

// The value that `property` has now on the object at `path` below `root`; nothing when the object, or the
// component that holds the property, is missing.
[[nodiscard]] std::optional<float> ReadAnimatedValue(GameObject& root, std::string_view path,
    AnimatedProperty property);

// An asset of curves, sprite frames and events over time. Clips are shared between controllers and
// objects and never hold object state.
class AnimationClip final {
public:
    explicit AnimationClip(std::string name);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] float FrameRate() const noexcept { return _frameRate; }
    void SetFrameRate(float frameRate);
    [[nodiscard]] WrapMode GetWrapMode() const noexcept { return _wrapMode; }
    void SetWrapMode(WrapMode mode) noexcept { _wrapMode = mode; }
    // Whether the clip repeats by its own wrap mode (Loop or PingPong).
    [[nodiscard]] bool IsLooping() const noexcept
    {
        return _wrapMode == WrapMode::Loop || _wrapMode == WrapMode::PingPong;
    }

    // The length in seconds: set explicitly, or the end of the last curve, sprite frame or event.
    [[nodiscard]] float Length() const noexcept;
    void SetLength(float seconds);

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    // One sprite per frame at `frameRate` frames per second from time 0; the last one lasts a whole frame,
    // so a clip of four frames at 12 fps is 1/3 s long. Sets the clip's frame rate.
    void SetSpriteFrames(std::string path, const std::vector<std::shared_ptr<Sprite>>& sprites, float frameRate);
    void SetSpriteKeys(std::string path, std::vector<SpriteKeyframe> keys);
    // Events are kept in time order.
    void AddEvent(AnimationEvent event);

    [[nodiscard]] const std::vector<CurveBinding>& Curves() const noexcept { return _curves; }
    [[nodiscard]] const std::vector<SpriteBinding>& SpriteBindings() const noexcept { return _sprites; }
    [[nodiscard]] const std::vector<AnimationEvent>& Events() const noexcept { return _events; }
    [[nodiscard]] bool Empty() const noexcept { return _curves.empty() && _sprites.empty(); }

    // The pose at `time` seconds into the clip (clamped to the clip; wrapping is the player's business).
    [[nodiscard]] AnimationPose Evaluate(float time) const;
    // The same into a pose that keeps its storage from one frame to the next.
    void Evaluate(float time, AnimationPose& pose) const;
    // Evaluate and Apply in one.
    void SampleAnimation(GameObject& root, float time) const;
    void SampleAnimation(GameObject& root, float time, AnimationPose& scratch) const;

    // The events met when play moves from `from` to `to` seconds (unwrapped: a looping clip meets its
    // events again on every pass). `includeFrom` counts an event at exactly `from`, for the first step of
    // a start. Events are appended in the order they are met.
    void EventsBetween(double from, double to, bool includeFrom, bool looping,
        std::vector<const AnimationEvent*>& out) const;

private:
    std::string _name;
    float _frameRate = 60.0F;
    float _explicitLength = -1.0F;
    WrapMode _wrapMode = WrapMode::Default;
    std::vector<CurveBinding> _curves;
    std::vector<SpriteBinding> _sprites;
    std::vector<AnimationEvent> _events;
};

// Sends an animation event to every component of `target`, as engines send messages. When no component
// handles it, a warning names the event, the clip and the object.
void SendAnimationEvent(GameObject& target, const AnimationEvent& event, const AnimationClip& clip);

} // namespace Engine
