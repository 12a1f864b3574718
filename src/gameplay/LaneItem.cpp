#include "gameplay/LaneItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"
#include "gameplay/Lane.h"

void LaneItem::Position(Lane& lane, const Engine::Vector3& pos, std::int32_t row)
{
    // The runner's order is 8 - 2 x its row, so an item sorts directly in front of a runner standing in
    // the same visual row and behind one standing nearer.
    if (auto* sortingGroup = GetGameObject().GetComponent<Engine::SortingGroup>()) {
        sortingGroup->SetSortingOrder(2 * row + 1);
    }
    Engine::Transform& transform = GetTransform();
    transform.SetParent(&lane.GetTransform(), false);
    transform.Translate(pos);
}
