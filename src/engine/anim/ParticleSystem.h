#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {

class GameObject;
class Sprite;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A small particle emitter: particles leave the object's origin in the shape's directions, fall with
// gravity and die after their lifetime. Particles live in the object's local space. With a sprite set,
// each particle shows as a sprite (pooled child objects named "Particle" with a sprite renderer);
// without one the system keeps only its state.
//
// Play, Stop, Pause and Clear act on the particle systems of the object's children as well unless told
// otherwise. A system that plays on awake starts when its object becomes active.
class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5.0F;
        bool loop = true;
        // A looping system that starts prewarmed shows the state it would have after a whole cycle.
        bool prewarm = false;
        float startDelay = 0.0F;
        float startLifetime = 5.0F;
        float startSpeed = 5.0F;
        float startSize = 1.0F;
        Color startColor = Color::white;
        float gravityModifier = 0.0F;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct Burst {
        float time = 0.0F;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0F;
        std::vector<Burst> bursts;
    };
    enum class ShapeType { Point, Sphere, Cone };
    struct ShapeModule {
        ShapeType shapeType = ShapeType::Cone;
        // Cone: the widest angle from the object's up axis, in degrees.
        float angle = 25.0F;
        float radius = 1.0F;
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startLifetime = 0.0F;
        float remainingLifetime = 0.0F;
        float startSize = 1.0F;
        Color startColor = Color::white;
    };

    static constexpr float Gravity = -9.81F;

    ParticleSystem() = default;
    // A copy has the settings (and the sprite pool's copies), not the particles or play state.
    ParticleSystem(const ParticleSystem& other);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `seconds` at once (from a fresh start when `restart`), and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // Playing: started and not stopped or paused; a system that stopped emitting plays on until its last
    // particle dies.
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing && !_paused; }
    [[nodiscard]] bool IsEmitting() const noexcept { return _playing && !_paused && _emitting; }
    [[nodiscard]] bool IsPaused() const noexcept { return _paused; }
    // Stopped: not playing and no particle left.
    [[nodiscard]] bool IsStopped() const noexcept { return !_playing && !_paused && _particles.empty(); }
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    [[nodiscard]] int ParticleCount() const noexcept { return static_cast<int>(_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const noexcept { return _particles; }
    // Seconds since play started.
    [[nodiscard]] float Time() const noexcept { return _time; }

    // One step of `deltaTime` seconds; the frame loop calls it in update.
    void Advance(float deltaTime);

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] std::vector<ParticleSystem*> Systems(bool withChildren);
    void Restart();
    void Step(float deltaTime);
    void EmitOne();
    void SyncSprites();

    std::vector<Particle> _particles;
    std::shared_ptr<Sprite> _sprite;
    std::vector<Ref<GameObject>> _spritePool;
    int _sortingOrder = 0;
    float _time = 0.0F;
    float _emitAccumulator = 0.0F;
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
};

} // namespace Engine
