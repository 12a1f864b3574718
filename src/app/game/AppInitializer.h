#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The first component of the start-up scene: it instantiates the application template, whose component
// builds the whole application inside that call, and removes the start-up graphics a second later.
class AppInitializer final : public Engine::Behaviour {
public:
    // Not read by the game; the scene set-up gives it.
    Engine::Ref<Engine::GameObject> Canvas;
    Engine::Ref<Engine::GameObject> ApplicationContextTemplate;
    Engine::Ref<Engine::GameObject> GraphicsRoot;

    void Awake() override { InstantiateAppContext(); }

private:
    void InstantiateAppContext();
};
