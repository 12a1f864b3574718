#pragma once

#include "app/CommonApplication.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <concepts>
#include <memory>

namespace Plugins::Corvane::Common {

// Hosts the application root on a scene object that survives scene loads: it builds the application
// when it is created, ticks it every frame and disposes it when destroyed.
template <typename T>
requires std::derived_from<T, ::Corvane::Common::CommonApplication> && std::constructible_from<T, Engine::World&>
class ApplicationComponent : public Engine::Behaviour {
public:
    ApplicationComponent() = default;
    // A copy made from a template gets its own application when it wakes.
    ApplicationComponent(const ApplicationComponent& other) : Engine::Behaviour(other) {}

    void Awake() override
    {
        GetWorld().DontDestroyOnLoad(GetGameObject());
        _commonApplication = std::make_unique<T>(GetWorld());
        _commonApplication->Inject(*this);
    }

    void Update() override
    {
        if (_commonApplication) {
            _commonApplication->TickUpdate();
        }
    }

    void OnDestroy() override
    {
        if (_commonApplication) {
            _commonApplication->Dispose();
        }
    }

    [[nodiscard]] T* Application() const noexcept { return _commonApplication.get(); }

private:
    std::unique_ptr<T> _commonApplication;
};

} // namespace Plugins::Corvane::Common
