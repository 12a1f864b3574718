#include "gameplay/LaneItemGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/Lane.h"
#include "gameplay/LaneItem.h"

#include <stdexcept>

void LaneItemGenerator::Spawn(const LaneItem& templ, Lane& lane, const Engine::Vector3& position, std::int32_t row)
{
    // Made under the lane at once, keeping the template's local placement, so the copy wakes in the
    // lane's scene rather than in whichever scene happens to be active.
    LaneItem& item = GetWorld().Instantiate(templ, &lane.GetTransform());
    item.Pool = Engine::Ref<LaneItemGenerator>(this);
    item.Position(lane, position, row);
}

void LaneItemGenerator::ThrowNotPooled() const
{
    throw std::logic_error("ReturnToPool is not implemented: lane items are destroyed with their lane, not pooled ("
        + GetGameObject().Path() + ")");
}
