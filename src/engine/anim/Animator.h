#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;

// What the current state of a layer is, at the moment it was read.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    // Play time in lengths of the state's clip: 0.5 half-way through the first pass, 1 at its end; it goes
    // on growing while the state plays on (looping or held at its last pose).
    float normalizedTime = 0.0F;
    float length = 0.0F;
    float speed = 0.0F;
    bool loop = false;

    // True for the state's own name, also written with its layer ("Base Layer.Close").
    [[nodiscard]] bool IsName(std::string_view stateName) const noexcept;
    [[nodiscard]] bool IsTag(std::string_view stateTag) const noexcept;
};

// Runs a controller's state machine on its object: one layer, bool and trigger parameters, transitions
// taken once per frame after the frame's updates, clip poses written to the object and its children and
// clip events sent to the object's components. Play switches state at once.
//
// When the object is deactivated and activated again the animator starts over from the default state
// with the parameters' defaults (unless KeepAnimatorStateOnDisable), as engines do.
class Animator final : public Behaviour {
public:
    static constexpr std::string_view BaseLayerName = "Base Layer";
    // Which clock plays it: the game's, which a pause stops, or the real one, for interface that must
    // move while the game stands still.
    enum class UpdateMode { Normal, UnscaledTime };

    Animator() = default;
    // A copy runs the same controller from its start.
    Animator(const Animator& other);

    [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>& GetRuntimeAnimatorController() const noexcept
    {
        return _controller;
    }
    // Parameters keep their values where the new controller has them; play restarts in its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

    // Unknown parameters, or a parameter of the other type, give a warning and change nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;

    // Switches to the state at once, at `normalizedTime` of its clip. An unknown state gives a warning.
    // Only layer 0 exists; -1 means it too.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0F);
    [[nodiscard]] bool HasState(std::string_view stateName) const;
    // Throws std::out_of_range for a layer other than 0.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    [[nodiscard]] static constexpr int LayerCount() noexcept { return 1; }

    [[nodiscard]] float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    [[nodiscard]] UpdateMode GetUpdateMode() const noexcept { return _updateMode; }
    void SetUpdateMode(UpdateMode mode) noexcept { _updateMode = mode; }
    [[nodiscard]] bool KeepAnimatorStateOnDisable() const noexcept { return _keepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) noexcept { _keepStateOnDisable = keep; }

    // Back to the default state with the parameters' defaults.
    void Rebind();
    // One step of `deltaTime` seconds: play time, the clip's events, at most one transition, the pose.
    // The frame loop calls it in late update; tests and tools may call it directly.
    void Advance(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type;
        bool value;
    };

    [[nodiscard]] Parameter* FindParameter(std::string_view name, AnimatorControllerParameterType type,
        const char* operation);
    [[nodiscard]] std::shared_ptr<AnimationClip> CurrentClip() const;
    [[nodiscard]] double CurrentLength() const;
    void Enter(std::size_t state, double time);
    [[nodiscard]] bool ConditionsHold(const AnimatorStateTransition& transition) const;
    void Take(const AnimatorStateTransition& transition);
    bool EvaluateTransitions();

    std::shared_ptr<RuntimeAnimatorController> _controller;
    // Only for its storage: sampling a clip every frame then asks nothing of the heap.
    AnimationPose _pose;
    std::vector<Parameter> _parameters;
    std::size_t _state = AnimatorController::NoState;
    double _stateTime = 0.0;
    std::uint64_t _entries = 0; // counts state entries, so an event handler's state change is noticed
    bool _eventsFromStart = true;
    bool _initialized = false;
    bool _keepStateOnDisable = false;
    float _speed = 1.0F;
    UpdateMode _updateMode = UpdateMode::Normal;
};

} // namespace Engine
