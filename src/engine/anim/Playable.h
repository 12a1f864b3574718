#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Object;
class Playable;

// What a timeline frame tells the behaviours it evaluates.
struct FrameData {
    // The timeline's time, in seconds.
    double time = 0.0;
    float deltaTime = 0.0F;
    // The weight of the playable being processed (a clip's, for a track's inputs; 1 for a track).
    float weight = 1.0F;
};

// Custom timeline logic: a track's mixer, or the behaviour of one clip. ProcessFrame gets the object
// the track is bound to (null when unbound).
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart(Playable& /*playable*/) {}
    virtual void OnGraphStop(Playable& /*playable*/) {}
    // A clip's behaviour: its clip starts or stops covering the timeline's time.
    virtual void OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*info*/) {}
    virtual void ProcessFrame(Playable& /*playable*/, const FrameData& /*info*/, Object* /*playerData*/) {}

protected:
    PlayableBehaviour() = default;
    PlayableBehaviour(const PlayableBehaviour&) = default;
    PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
};

// A node of a playing timeline: a behaviour (possibly none), the time local to it, and inputs with
// weights. A track's mixer is a playable whose inputs are its clips, in the track's order.
class Playable final {
public:
    explicit Playable(std::unique_ptr<PlayableBehaviour> behaviour = nullptr);

    [[nodiscard]] PlayableBehaviour* GetBehaviour() const noexcept { return _behaviour.get(); }
    template <typename T>
    [[nodiscard]] T* GetBehaviour() const noexcept
    {
        return dynamic_cast<T*>(_behaviour.get());
    }

    [[nodiscard]] std::size_t GetInputCount() const noexcept { return _inputs.size(); }
    // Throws std::out_of_range past the last input.
    [[nodiscard]] Playable& GetInput(std::size_t index);
    [[nodiscard]] float GetInputWeight(std::size_t index) const;
    void SetInputWeight(std::size_t index, float weight);
    Playable& AddInput(Playable input, float weight = 0.0F);

    [[nodiscard]] double GetTime() const noexcept { return _time; }
    void SetTime(double time) noexcept { _time = time; }
    [[nodiscard]] double GetDuration() const noexcept { return _duration; }
    void SetDuration(double duration) noexcept { _duration = duration; }

private:
    std::unique_ptr<PlayableBehaviour> _behaviour;
    std::vector<Playable> _inputs;
    std::vector<float> _weights;
    double _time = 0.0;
    double _duration = 0.0;
};

} // namespace Engine
