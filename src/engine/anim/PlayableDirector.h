#pragma once

#include "engine/anim/Playable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

class TimelineAsset;
class TrackAsset;

enum class PlayState { Paused, Playing };

// What a director does when its timeline reaches the end: stop (None), hold the last frame and keep
// playing (Hold), or start over (Loop).
enum class DirectorWrapMode { None, Hold, Loop };

// Plays a timeline on the objects its tracks are bound to. Time advances after the frame's updates;
// each step evaluates every track: the clips' weights and local times, their behaviours, then the
// track's mixer with the bound object.
class PlayableDirector final : public Behaviour {
public:
    PlayableDirector() = default;
    // A copy has the asset, bindings and settings, not the play state.
    PlayableDirector(const PlayableDirector& other);
    ~PlayableDirector() override;

    [[nodiscard]] const std::shared_ptr<TimelineAsset>& GetPlayableAsset() const noexcept { return _asset; }
    // Changing the asset stops what plays.
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

    void SetGenericBinding(const TrackAsset& track, Object* target);
    [[nodiscard]] Object* GetGenericBinding(const TrackAsset& track) const;

    [[nodiscard]] bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { _playOnAwake = play; }
    [[nodiscard]] DirectorWrapMode ExtrapolationMode() const noexcept { return _wrapMode; }
    void SetExtrapolationMode(DirectorWrapMode mode) noexcept { _wrapMode = mode; }

    // Plays the asset from its start, or goes on after a pause. Without an asset nothing happens.
    void Play();
    // Switches to `asset` and plays it from its start, also while another plays.
    void Play(std::shared_ptr<TimelineAsset> asset);
    void Pause();
    void Resume();
    // Ends play: behaviours are told, time goes back to 0.
    void Stop();

    [[nodiscard]] PlayState State() const noexcept { return _state; }
    [[nodiscard]] double Time() const noexcept { return _time; }
    // Moves play to `time` (evaluated on the next step or Evaluate).
    void SetTime(double time) noexcept { _time = time; }
    [[nodiscard]] double Duration() const noexcept;
    // Evaluates the timeline at its current time now, without advancing it.
    void Evaluate();

    // One step of `deltaTime` seconds; the frame loop calls it in late update.
    void Advance(float deltaTime);

    Event<PlayableDirector&> Played;
    Event<PlayableDirector&> Paused;
    Event<PlayableDirector&> Stopped;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct TrackRuntime {
        const TrackAsset* track;
        Playable mixer;
        std::vector<bool> active;
    };

    void BuildGraph();
    void DestroyGraph();
    void EvaluateAt(double time, float deltaTime);

    std::shared_ptr<TimelineAsset> _asset;
    std::map<const TrackAsset*, Ref<Object>> _bindings;
    // The asset of the graph, held while it plays even if the director is given another.
    std::shared_ptr<TimelineAsset> _graphAsset;
    std::vector<TrackRuntime> _graph;
    bool _hasGraph = false;
    std::uint64_t _graphGeneration = 0;
    PlayState _state = PlayState::Paused;
    double _time = 0.0;
    bool _playOnAwake = true;
    DirectorWrapMode _wrapMode = DirectorWrapMode::None;
};

} // namespace Engine
