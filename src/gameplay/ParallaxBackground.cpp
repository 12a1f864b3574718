#include "gameplay/ParallaxBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

void ParallaxBackground::FindCamera()
{
    if (Engine::Camera* main = Engine::Camera::Main(GetWorld())) {
        cam = main->GetTransform();
    }
}

void ParallaxBackground::Awake() { FindCamera(); }

void ParallaxBackground::Start()
{
    // Starting from the camera's actual place: starting from the origin would take a camera that stands
    // anywhere else for one that has just moved there, and throw the layer off by that much.
    if (cam) {
        previousCamPos = cam->Position();
    }
}

void ParallaxBackground::Update()
{
    if (!cam) {
        // The camera may wake after the layer, or be replaced.
        FindCamera();
        if (!cam) {
            return;
        }
        previousCamPos = cam->Position();
    }
    const float dt = GetWorld().GetTime().DeltaTime();
    const Engine::Vector3 camera = cam->Position();
    Engine::Transform& transform = GetTransform();
    if (distanceX != 0.0F) {
        const Engine::Vector3 p = transform.Position();
        const Engine::Vector3 target{distanceX * (previousCamPos.x - camera.x) + p.x, p.y, p.z};
        transform.SetPosition(Engine::Vector3::Lerp(p, target, smoothingX * dt));
    }
    if (distanceY != 0.0F) {
        const Engine::Vector3 p = transform.Position();
        const Engine::Vector3 target{p.x, distanceY * (previousCamPos.y - camera.y) + p.y, p.z};
        transform.SetPosition(Engine::Vector3::Lerp(p, target, smoothingY * dt));
    }
    previousCamPos = camera;
}
