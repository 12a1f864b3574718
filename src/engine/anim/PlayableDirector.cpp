/*
 * Drives a timeline by building a graph of behaviours from its asset and evaluating that graph at
 * a moving time. Play builds the graph and evaluates it once; after that LateUpdate calls Advance,
 * which moves the time, applies the wrap mode and hands over to EvaluateAt. Stop tears the graph
 * down and rewinds. Behaviours and event listeners can call back into the director, so a
 * generation number goes up whenever a graph is built or destroyed, and EvaluateAt compares it
 * between clips and tracks.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/anim/TimelineAsset.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Bindings are keyed by track address and still match in the copy because both directors share one
// asset.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other)
    , _asset(other._asset)
    , _bindings(other._bindings)
    , _playOnAwake(other._playOnAwake)
    , _wrapMode(other._wrapMode)
{
}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset)
{
    if (asset == _asset) {
        return;
    }
    // Stopped before the swap, so listeners of Stopped still see the old asset.
    if (_hasGraph) {
        Stop();
    }
    _asset = std::move(asset);
}

void PlayableDirector::SetGenericBinding(const TrackAsset& track, Object* target)
{
    _bindings[&track] = Ref<Object>(target);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset& track) const
{
    const auto found = _bindings.find(&track);
    return found != _bindings.end() ? found->second.Get() : nullptr;
}

double PlayableDirector::Duration() const noexcept { return _asset ? _asset->Duration() : 0.0; }

void PlayableDirector::BuildGraph()
{
    _graph.clear();
    _graphAsset = _asset;
    for (const auto& track : _asset->Tracks()) {
        TrackRuntime runtime{track.get(), Playable(track->CreateTrackMixer()), {}};
        for (const TimelineClip& clip : track->Clips()) {
            // Inputs go in clip order, so one index names the same clip in the mixer, in the
            // active flags and in the track.
            Playable& input = runtime.mixer.AddInput(Playable(clip.asset->CreatePlayable()));
            input.SetDuration(clip.duration);
        }
        runtime.active.assign(track->Clips().size(), false);
        _graph.push_back(std::move(runtime));
    }
    _hasGraph = true;
    ++_graphGeneration;
    // Behaviours start only once every track is in place: growing the vectors moves the playables,
    // and a reference kept by a behaviour would dangle.
    for (TrackRuntime& runtime : _graph) {
        if (PlayableBehaviour* mixer = runtime.mixer.GetBehaviour()) {
            mixer->OnGraphStart(runtime.mixer);
        }
        for (std::size_t i = 0; i < runtime.mixer.GetInputCount(); ++i) {
            Playable& input = runtime.mixer.GetInput(i);
            if (PlayableBehaviour* behaviour = input.GetBehaviour()) {
                behaviour->OnGraphStart(input);
            }
        }
    }
}

void PlayableDirector::DestroyGraph()
{
    // Taken out first, so a behaviour that plays or stops the director from here finds no graph.
    std::vector<TrackRuntime> graph = std::move(_graph);
    // Keeps the old timeline alive during the callbacks below, even if one of them gives the
    // director another asset.
    const std::shared_ptr<TimelineAsset> asset = std::move(_graphAsset);
    _graph.clear();
    _hasGraph = false;
    ++_graphGeneration;
    const FrameData info{_time, 0.0F, 0.0F};
    for (TrackRuntime& runtime : graph) {
        for (std::size_t i = 0; i < runtime.mixer.GetInputCount(); ++i) {
            Playable& input = runtime.mixer.GetInput(i);
            if (PlayableBehaviour* behaviour = input.GetBehaviour()) {
                // A clip that was told to play is told to pause before its graph stops.
                if (runtime.active[i]) {
                    behaviour->OnBehaviourPause(input, info);
                }
                behaviour->OnGraphStop(input);
            }
        }
        if (PlayableBehaviour* mixer = runtime.mixer.GetBehaviour()) {
            mixer->OnGraphStop(runtime.mixer);
        }
    }
}

void PlayableDirector::Play()
{
    if (!_asset) {
        return;
    }
    // A Stopped listener can call Play while the asset is being swapped, which leaves a graph of
    // the old asset to drop here.
    if (_hasGraph && _graphAsset != _asset) {
        DestroyGraph();
    }
    if (!_hasGraph) {
        _time = 0.0;
        BuildGraph();
    }
    _state = PlayState::Playing;
    Played.Invoke(*this);
    // A listener of Played may have paused or stopped the director.
    if (_state == PlayState::Playing) {
        EvaluateAt(_time, 0.0F);
    }
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset)
{
    if (_hasGraph) {
        Stop();
    }
    _asset = std::move(asset);
    Play();
}

void PlayableDirector::Pause()
{
    if (_state != PlayState::Playing) {
        return;
    }
    _state = PlayState::Paused;
    Paused.Invoke(*this);
}

void PlayableDirector::Resume()
{
    // Raises no event and evaluates nothing itself; the next Advance goes on from the kept time.
    if (_hasGraph && _state == PlayState::Paused) {
        _state = PlayState::Playing;
    }
}

void PlayableDirector::Stop()
{
    const bool wasRunning = _hasGraph;
    _state = PlayState::Paused;
    if (_hasGraph) {
        DestroyGraph();
    }
    // Reset after the callbacks, which are still given the time that play had reached.
    _time = 0.0;
    if (wasRunning) {
        Stopped.Invoke(*this);
    }
}

void PlayableDirector::Evaluate()
{
    if (!_asset) {
        return;
    }
    // Builds without touching the time or the state, so SetTime followed by Evaluate shows one
    // moment of a director that is not playing.
    if (!_hasGraph) {
        BuildGraph();
    }
    EvaluateAt(_time, 0.0F);
}

void PlayableDirector::EvaluateAt(double time, float deltaTime)
{
    // A behaviour may stop the director or start another timeline; what was being evaluated is then gone.
    const std::uint64_t generation = _graphGeneration;
    for (std::size_t t = 0; t < _graph.size() && _graphGeneration == generation; ++t) {
        TrackRuntime& runtime = _graph[t];
        if (runtime.track->Muted()) {
            continue;
        }
        Object* target = GetGenericBinding(*runtime.track);
        const auto& clips = runtime.track->Clips();
        // Clips added to the track since the graph was built have no input and are left out.
        for (std::size_t i = 0; i < clips.size() && i < runtime.mixer.GetInputCount(); ++i) {
            const TimelineClip& clip = clips[i];
            const float weight = clip.EvaluateWeight(time);
            Playable& input = runtime.mixer.GetInput(i);
            runtime.mixer.SetInputWeight(i, weight);
            // Local time counts from the clip's start: at 5 seconds a clip starting at 2 gets 3,
            // and one still to come gets 0.
            input.SetTime(std::max(0.0, time - clip.start));
            const bool covers = clip.Covers(time);
            const FrameData info{time, deltaTime, weight};
            PlayableBehaviour* behaviour = input.GetBehaviour();
            // Only a change of coverage is reported, so a clip that spans many steps gets one
            // OnBehaviourPlay.
            if (covers != runtime.active[i]) {
                runtime.active[i] = covers;
                if (behaviour != nullptr) {
                    if (covers) {
                        behaviour->OnBehaviourPlay(input, info);
                    } else {
                        behaviour->OnBehaviourPause(input, info);
                    }
                }
            }
            if (covers && behaviour != nullptr) {
                behaviour->ProcessFrame(input, info, target);
            }
            if (_graphGeneration != generation) {
                return;
            }
        }
        // The mixer comes after its inputs, so it sees this step's weights and local times.
        runtime.mixer.SetTime(time);
        if (PlayableBehaviour* mixer = runtime.mixer.GetBehaviour()) {
            mixer->ProcessFrame(runtime.mixer, FrameData{time, deltaTime, 1.0F}, target);
        }
    }
}

void PlayableDirector::Advance(float deltaTime)
{
    if (_state != PlayState::Playing || !_hasGraph) {
        return;
    }
    const double duration = _graphAsset ? _graphAsset->Duration() : 0.0;
    double time = _time + static_cast<double>(deltaTime);
    if (time >= duration) {
        switch (_wrapMode) {
        // With a duration of 5, a time of 12 wraps to 2 and exactly 5 wraps to 0. An empty
        // timeline stays at 0, since fmod by zero gives NaN.
        case DirectorWrapMode::Loop: time = duration > 0.0 ? std::fmod(time, duration) : 0.0; break;
        case DirectorWrapMode::Hold: time = duration; break;
        case DirectorWrapMode::None:
            _time = duration;
            // The end itself is evaluated before stopping, so clips that reach it get their last
            // frame. A callback may already have stopped or paused play.
            EvaluateAt(duration, deltaTime);
            if (_hasGraph && _state == PlayState::Playing) {
                Stop();
            }
            return;
        }
    }
    _time = time;
    EvaluateAt(time, deltaTime);
}

void PlayableDirector::OnEnable()
{
    if (_playOnAwake && _asset) {
        Play();
    }
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::LateUpdate() { Advance(GetWorld().GetTime().DeltaTime()); }

} // namespace Engine
