/*
 * Switches the bound game object on while an input of the track's mixer has weight and off
 * otherwise, remembering the state it found on the first frame so that stopping the graph can put
 * it back.
 */
#include "engine/anim/ActivationTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
namespace {

class ActivationMixer final : public PlayableBehaviour {
public:
    explicit ActivationMixer(PostPlaybackState postPlayback) : _postPlayback(postPlayback) {}

    void ProcessFrame(Playable& playable, const FrameData& /*info*/, Object* playerData) override
    {
        auto* target = dynamic_cast<GameObject*>(playerData);
        if (target == nullptr) {
            return;
        }
        // Must run before the first SetActive below; afterwards the state found at the start,
        // which Revert needs, would be lost.
        if (!_target) {
            _target = target;
            _wasActive = target->ActiveSelf();
        }
        bool active = false;
        for (std::size_t i = 0; i < playable.GetInputCount(); ++i) {
            active = active || playable.GetInputWeight(i) > 0.0F;
        }
        if (target->ActiveSelf() != active) {
            target->SetActive(active);
        }
    }

    void OnGraphStop(Playable& /*playable*/) override
    {
        // Null when no frame ever bound an object or the object is gone; then there is nothing to
        // restore.
        GameObject* target = _target.Get();
        if (target == nullptr) {
            return;
        }
        switch (_postPlayback) {
        case PostPlaybackState::Active: target->SetActive(true); break;
        case PostPlaybackState::Inactive: target->SetActive(false); break;
        case PostPlaybackState::Revert: target->SetActive(_wasActive); break;
        case PostPlaybackState::LeaveAsIs: break;
        }
    }

private:
    PostPlaybackState _postPlayback;
    Ref<GameObject> _target;
    bool _wasActive = false;
};

} // namespace

TimelineClip& ActivationTrack::CreateActiveClip(double start, double duration)
{
    return CreateClip(std::make_shared<ActivationPlayableAsset>(), start, duration);
}

std::unique_ptr<PlayableBehaviour> ActivationTrack::CreateTrackMixer() const
{
    // The mixer takes the state by value, so a later SetPostPlaybackState only reaches mixers
    // created after it.
    return std::make_unique<ActivationMixer>(_postPlayback);
}

} // namespace Engine
