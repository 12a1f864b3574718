/*
 * Puts animation clips on a timeline track and mixes them onto one bound object. The playable made
 * for a clip only carries it; the track's mixer does the sampling, reading the weight and time of
 * its inputs on each ProcessFrame. The mixer records what a property held when it first drives it,
 * blends over that value, and writes it back when the total weight drops to zero.
 */
#include "engine/anim/AnimationTrack.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// Accepts either kind of binding. A null or unrelated object fails both casts and gives null,
// which makes the mixer skip the frame.
GameObject* BoundObject(Object* playerData)
{
    if (auto* object = dynamic_cast<GameObject*>(playerData)) {
        return object;
    }
    if (auto* component = dynamic_cast<Component*>(playerData)) {
        return &component->GetGameObject();
    }
    return nullptr;
}

// Blends the clips of a track: each animated value becomes the weighted mean of the clips that drive it,
// laid over the value the object had before the track first drove it, by the clips' total weight (capped
// at 1). So an easing clip fades from the object's own pose, and once no clip weighs anything the track
// puts that pose back and lets go.
class AnimationMixer final : public PlayableBehaviour {
public:
    void ProcessFrame(Playable& playable, const FrameData& /*info*/, Object* playerData) override
    {
        GameObject* target = BoundObject(playerData);
        if (target == nullptr) {
            return;
        }
        // The running mean for one property at one path. Only the path and property of `value` are
        // used later; its number is just that of the first clip found.
        struct Sum {
            AnimationPose::Value value;
            float weightedSum;
            float weight;
        };
        std::vector<Sum> sums;
        std::vector<AnimationPose> poses;
        bool haveSprites = false;
        std::size_t heaviestPose = 0;
        float heaviestWeight = 0.0F;
        float total = 0.0F;
        for (std::size_t i = 0; i < playable.GetInputCount(); ++i) {
            const float weight = playable.GetInputWeight(i);
            Playable& input = playable.GetInput(i);
            const auto* clipPlayable = input.GetBehaviour<AnimationClipPlayable>();
            if (weight <= 0.0F || clipPlayable == nullptr || !clipPlayable->Clip()) {
                continue;
            }
            const auto& clip = clipPlayable->Clip();
            const double length = clip->Length();
            double at = input.GetTime();
            // A length of zero must not reach fmod, which would give NaN. At 2.5 s, a looping clip
            // of 1 s is sampled at 0.5 and any other at its end, 1.
            if (length > 0.0) {
                at = clip->IsLooping() ? std::fmod(at, length) : std::min(at, length);
            }
            // The path views point into the clips, not into this vector, so they survive its
            // growth.
            poses.push_back(clip->Evaluate(static_cast<float>(at)));
            total += weight;
            for (const AnimationPose::Value& value : poses.back().values) {
                auto found = std::find_if(sums.begin(), sums.end(), [&](const Sum& sum) {
                    return sum.value.property == value.property && sum.value.path == value.path;
                });
                if (found == sums.end()) {
                    sums.push_back(Sum{value, 0.0F, 0.0F});
                    found = sums.end() - 1;
                }
                found->weightedSum += value.value * weight;
                found->weight += weight;
            }
            // Sprites cannot be averaged, so the heaviest clip that has some supplies them all. On
            // equal weights the earlier input wins.
            if (!poses.back().sprites.empty() && weight > heaviestWeight) {
                heaviestWeight = weight;
                heaviestPose = poses.size() - 1;
                haveSprites = true;
            }
        }
        if (total <= 0.0F) {
            RestoreRest(*target);
            return;
        }
        _driving = true;
        // Overlapping clips of weight 0.6 each add up to 1.2; uncapped, the result would overshoot
        // their mean.
        const float blend = std::min(total, 1.0F);
        AnimationPose blended;
        for (const Sum& sum : sums) {
            const float rest = RestValue(*target, sum.value.path, sum.value.property);
            // With a rest value of 10 and clips giving 20 at weight 0.3 and 40 at 0.1, the mean is
            // 10 / 0.4 = 25 and the result 10 + 15 * 0.4 = 16. Only positive weights are summed,
            // so the division is never by zero.
            blended.values.push_back(AnimationPose::Value{sum.value.path, sum.value.property,
                rest + (sum.weightedSum / sum.weight - rest) * blend});
        }
        // Apply runs at full weight below, so its own half-weight rule for sprites cannot act and
        // is tested here instead.
        if (haveSprites && blend >= 0.5F) {
            blended.sprites = poses[heaviestPose].sprites;
        }
        blended.Apply(*target);
    }

private:
    struct Rest {
        std::string path;
        AnimatedProperty property;
        float value;
    };

    // The first call for a property reads the object, so it must come before the blended pose is
    // applied; later calls return the stored value. Reading again each frame would blend the track
    // over its own output.
    float RestValue(GameObject& target, std::string_view path, AnimatedProperty property)
    {
        for (const Rest& rest : _rest) {
            if (rest.property == property && rest.path == path) {
                return rest.value;
            }
        }
        const float value = ReadAnimatedValue(target, path, property).value_or(0.0F);
        // The path is copied because the view lasts only as long as the clip it came from.
        _rest.push_back(Rest{std::string(path), property, value});
        return value;
    }

    // Writes the stored values once per driven stretch. While the track stays without weight,
    // further calls return at once, so other code can move the object.
    void RestoreRest(GameObject& target)
    {
        if (!_driving) {
            return;
        }
        _driving = false;
        AnimationPose pose;
        for (const Rest& rest : _rest) {
            pose.values.push_back(AnimationPose::Value{rest.path, rest.property, rest.value});
        }
        pose.Apply(target);
    }

    std::vector<Rest> _rest;
    bool _driving = false;
};

} // namespace

AnimationPlayableAsset::AnimationPlayableAsset(std::shared_ptr<AnimationClip> clip) : _clip(std::move(clip))
{
    // Duration and CreateClip use the clip without a null check, relying on this.
    if (!_clip) {
        throw std::invalid_argument("an animation playable needs a clip");
    }
}

std::unique_ptr<PlayableBehaviour> AnimationPlayableAsset::CreatePlayable() const
{
    return std::make_unique<AnimationClipPlayable>(_clip);
}

double AnimationPlayableAsset::Duration() const { return _clip->Length(); }

// A null clip throws in the asset's constructor, before anything is added to the track. The clip's
// length is read once, here.
TimelineClip& AnimationTrack::CreateClip(std::shared_ptr<AnimationClip> clip, double start)
{
    auto asset = std::make_shared<AnimationPlayableAsset>(std::move(clip));
    const double duration = asset->Duration();
    TimelineClip& added = TrackAsset::CreateClip(asset, start, duration);
    added.displayName = asset->Clip()->Name();
    return added;
}

std::unique_ptr<PlayableBehaviour> AnimationTrack::CreateTrackMixer() const
{
    return std::make_unique<AnimationMixer>();
}

} // namespace Engine
