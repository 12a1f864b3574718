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
// laid over the object's own value by the track's total weight (capped at 1).
class AnimationMixer final : public PlayableBehaviour {
public:
    void ProcessFrame(Playable& playable, const FrameData& /*info*/, Object* playerData) override
    {
        GameObject* target = BoundObject(playerData);
        if (target == nullptr) {
            return;
        }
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
            if (length > 0.0) {
                at = clip->IsLooping() ? std::fmod(at, length) : std::min(at, length);
            }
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
            if (!poses.back().sprites.empty() && weight > heaviestWeight) {
                heaviestWeight = weight;
                heaviestPose = poses.size() - 1;
                haveSprites = true;
            }
        }
        if (total <= 0.0F) {
            return;
        }
        AnimationPose blended;
        for (const Sum& sum : sums) {
            blended.values.push_back(AnimationPose::Value{sum.value.path, sum.value.property, sum.weightedSum / sum.weight});
        }
        if (haveSprites) {
            blended.sprites = poses[heaviestPose].sprites;
        }
        blended.Apply(*target, std::min(total, 1.0F));
    }
};

} // namespace

AnimationPlayableAsset::AnimationPlayableAsset(std::shared_ptr<AnimationClip> clip) : _clip(std::move(clip))
{
    if (!_clip) {
        throw std::invalid_argument("an animation playable needs a clip");
    }
}

std::unique_ptr<PlayableBehaviour> AnimationPlayableAsset::CreatePlayable() const
{
    return std::make_unique<AnimationClipPlayable>(_clip);
}

double AnimationPlayableAsset::Duration() const
{
    return _clip->Length();
}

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
