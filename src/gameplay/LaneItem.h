#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "gameplay/LaneItemGenerator.h"

#include <cstdint>

class Lane;

// Something the runner meets on a lane: a copy of an item template, placed by a generator. What a
// contact does is read from the concrete kind (Pickable, Hurtable, Finisher).
class LaneItem : public Engine::Behaviour {
public:
    ~LaneItem() override = default;

    // The generator that made the item.
    Engine::Ref<LaneItemGenerator> Pool;

    // Attaches the item to `lane` and moves it by `pos` (lane coordinates) from the template's own local
    // placement, so a template's height offset stays; a sorting group draws it for grid row `row`.
    void Position(Lane& lane, const Engine::Vector3& pos, std::int32_t row);

protected:
    LaneItem() = default;
    LaneItem(const LaneItem&) = default;
};
