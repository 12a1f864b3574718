/*
 * Simulates particles as plain data and shows them through a pool of child objects with sprite
 * renderers. Each frame Update calls Advance, which lets Step emit, move and age the particles and
 * then SyncSprites copy them onto the children. Play, Stop, Pause and Simulate steer this through
 * three flags: playing, emitting and paused. Emission ends with the duration of a run that does
 * not loop, while playing lasts until its last particle is gone. Code that changes the particles
 * outside Advance must call SyncSprites for the sprites to follow at once.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Prewarming and Simulate advance in steps no longer than this, so particles age as in play.
constexpr float SimulationStep = 1.0F / 30.0F;

} // namespace

// Live particles, the clock and the play flags are not copied, so the copy does not continue the
// other's run.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other)
    , main(other.main)
    , emission(other.emission)
    , shape(other.shape)
    , _sprite(other._sprite)
    ,
    // The pooled sprites are copied with the object; the handles follow them to the copies, so the copy
    // reuses (and first hides) them instead of leaving them on show.
    _spritePool(other._spritePool)
    , _sortingOrder(other._sortingOrder)
{
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren)
{
    if (!withChildren) {
        return {this};
    }
    return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// Resets the data only; sprites of the cleared particles stay until the next SyncSprites.
void ParticleSystem::Restart()
{
    _particles.clear();
    _time = 0.0F;
    _emitAccumulator = 0.0F;
    _playing = true;
    _emitting = true;
    _paused = false;
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren)) {
        // A paused system goes on with its particles and clock as they were; only a stopped one is
        // restarted.
        if (system->_paused) {
            system->_paused = false;
            continue;
        }
        if (system->_playing) {
            continue;
        }
        system->Restart();
        if (system->main.prewarm && system->main.loop) {
            for (float done = 0.0F; done < system->main.duration; done += SimulationStep) {
                // The last step is cut to what is left, so the steps add up to the duration: 0.05
                // s is run as about 0.033 and 0.017.
                system->Step(std::min(SimulationStep, system->main.duration - done));
            }
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    for (ParticleSystem* system : Systems(withChildren)) {
        system->_playing = false;
        system->_emitting = false;
        system->_paused = false;
        // Without clearing, the particles already out keep moving and ageing, since Step handles
        // them even when nothing is playing.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system->_particles.clear();
            system->SyncSprites();
        }
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren)) {
        system->_paused = true;
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Systems(withChildren)) {
        system->_particles.clear();
        system->SyncSprites();
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    for (ParticleSystem* system : Systems(withChildren)) {
        // With restart false a playing system is advanced from where it is; a stopped one starts
        // over in either case.
        if (restart || !system->_playing) {
            system->Restart();
        }
        // Step does nothing while paused, so the flag is lifted for the loop. It is set again
        // afterwards, which holds the result still until Play is called.
        system->_paused = false;
        for (float done = 0.0F; done < seconds; done += SimulationStep) {
            system->Step(std::min(SimulationStep, seconds - done));
        }
        system->_paused = true;
        system->SyncSprites();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    // The cast is needed because Systems hands out mutable pointers; here they are only read.
    for (ParticleSystem* system : const_cast<ParticleSystem*>(this)->Systems(withChildren)) {
        if (system->IsPlaying() || system->_paused || !system->_particles.empty()) {
            return true;
        }
    }
    return false;
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne()
{
    // Particles over the limit are dropped, not postponed: the caller has already taken them off
    // the accumulator.
    if (static_cast<int>(_particles.size()) >= main.maxParticles) {
        return;
    }
    Random& random = GetWorld().GetRandom();
    const float azimuth = random.Range(0.0F, 2.0F * Mathf::PI);
    Vector3 direction;
    Vector3 position;
    switch (shape.shapeType) {
    case ShapeType::Cone: {
        // The polar angle is measured from the local y axis, so an angle of 0 sends every particle
        // straight up and 90 reaches down to the horizontal.
        const float polar = random.Value() * shape.angle * Mathf::Deg2Rad;
        direction = Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
        // The square root spreads the start points evenly over the disc; without it they would
        // crowd at the centre.
        const float distance = shape.radius * std::sqrt(random.Value());
        const float around = random.Range(0.0F, 2.0F * Mathf::PI);
        position = Vector3(distance * std::cos(around), 0.0F, distance * std::sin(around));
        break;
    }
    case ShapeType::Sphere:
    case ShapeType::Point: {
        // A uniform z with a uniform azimuth gives directions spread evenly over the sphere. The
        // max below keeps rounding from passing a negative number to the root.
        const float z = random.Range(-1.0F, 1.0F);
        const float ring = std::sqrt(std::max(0.0F, 1.0F - z * z));
        direction = Vector3(ring * std::cos(azimuth), ring * std::sin(azimuth), z);
        if (shape.shapeType == ShapeType::Sphere) {
            position = direction * (shape.radius * random.Value());
        }
        break;
    }
    }
    _particles.push_back(Particle{position, direction * main.startSpeed, main.startLifetime, main.startLifetime,
        main.startSize, main.startColor});
}

void ParticleSystem::Step(float deltaTime)
{
    if (_paused || deltaTime <= 0.0F) {
        return;
    }
    if (_playing && _emitting) {
        // Times from here on count from the end of the start delay, so `from` is negative while
        // the delay runs. With a delay of 1, a step of 0.5 from 0.75 gives -0.25 to 0.25, and only
        // 0 to 0.25 emits.
        const float from = _time - main.startDelay;
        _time += deltaTime;
        float to = _time - main.startDelay;
        if (to > 0.0F && emission.enabled) {
            const float start = std::max(from, 0.0F);
            if (!main.loop) {
                to = std::min(to, main.duration);
            }
            if (to > start) {
                _emitAccumulator += (to - start) * emission.rateOverTime;
                // The fraction is carried over, so low rates still emit: at 6 per second and steps
                // of 0.25 s, the first step adds 1.5 and emits 1, the next reaches 2.0 and emits
                // 2.
                const auto count = static_cast<int>(std::floor(_emitAccumulator));
                _emitAccumulator -= static_cast<float>(count);
                Emit(count);
                for (const Burst& burst : emission.bursts) {
                    // A burst fires each time its time within the cycle falls into [start, to).
                    const float cycle = main.loop && main.duration > 0.0F ? main.duration : 0.0F;
                    float at = burst.time;
                    if (cycle > 0.0F) {
                        // Moves the burst into the cycle that holds `start`. With a cycle of 2, a
                        // burst at 0.5 and a step from 4.25 to 4.75, it becomes 4.5 and fires.
                        at += std::floor(start / cycle) * cycle;
                    }
                    // A long step can cover several cycles; the limit of 16 passes bounds the work
                    // when the cycle is very short. Leaving out `to` itself keeps a burst on the
                    // border of two steps from firing twice.
                    for (int pass = 0; pass < 16 && at < to; ++pass) {
                        if (at >= start) {
                            Emit(burst.count);
                        }
                        if (cycle <= 0.0F) {
                            break;
                        }
                        at += cycle;
                    }
                }
            }
        }
        // Uses the clock again because `to` may have been cut to the duration or left unused with
        // emission off.
        if (!main.loop && _time - main.startDelay >= main.duration) {
            _emitting = false;
        }
    } else if (_playing) {
        _time += deltaTime;
    }

    // Velocity changes before position, so the new speed already counts in this step. Particles
    // emitted above are moved and aged by the full step too.
    const Vector3 gravity(0.0F, Gravity * main.gravityModifier * deltaTime, 0.0F);
    for (Particle& particle : _particles) {
        particle.remainingLifetime -= deltaTime;
        particle.velocity = particle.velocity + gravity;
        particle.position = particle.position + particle.velocity * deltaTime;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0F; });
    // A run ends only when emission is over and the last particle has died, so a gap between
    // bursts does not end it.
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
    }
}

void ParticleSystem::SyncSprites()
{
    // Without a sprite nothing is shown and the whole pool is hidden, though the simulation goes
    // on.
    const std::size_t shown = _sprite ? _particles.size() : 0;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i >= _spritePool.size()) {
            _spritePool.emplace_back();
        }
        GameObject* object = _spritePool[i].Get();
        // A pooled child may have been destroyed elsewhere; its slot is then filled with a new
        // one.
        if (object == nullptr) {
            object = &GetGameObject().CreateChild("Particle");
            object->AddComponent<SpriteRenderer>();
            _spritePool[i] = object;
        }
        auto* renderer = object->GetComponent<SpriteRenderer>();
        if (renderer == nullptr) {
            continue;
        }
        // Particle i uses slot i, and removing dead particles shifts the rest, so everything that
        // differs between particles is written anew each time.
        const Particle& particle = _particles[i];
        renderer->SetSprite(_sprite);
        renderer->SetColor(particle.startColor);
        renderer->SetSortingOrder(_sortingOrder);
        object->GetTransform().SetLocalPosition(particle.position);
        object->GetTransform().SetLocalScale(Vector3(particle.startSize, particle.startSize, particle.startSize));
        if (!object->ActiveSelf()) {
            object->SetActive(true);
        }
    }
    // Spare children are hidden, not destroyed, ready for the next particles.
    for (std::size_t i = shown; i < _spritePool.size(); ++i) {
        if (GameObject* object = _spritePool[i].Get(); object != nullptr && object->ActiveSelf()) {
            object->SetActive(false);
        }
    }
}

void ParticleSystem::Advance(float deltaTime)
{
    Step(deltaTime);
    SyncSprites();
}

void ParticleSystem::OnEnable()
{
    // Starts this system alone; child systems follow their own playOnAwake when they are enabled.
    if (main.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::Update() { Advance(GetWorld().GetTime().DeltaTime()); }

void ParticleSystem::OnDestroy() { _spritePool.clear(); }

} // namespace Engine
