#include "gameplay/Runway.h"

#include "definitions/IStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/Lane.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

void Runway::Awake()
{
    if (!LaneTemplate) {
        throw std::logic_error(
            "Runway \"" + GetGameObject().Path() + "\" has no LaneTemplate; give it one in the scene set-up");
    }
    _lanes.clear();
    for (std::int32_t i = 0; i < LaneCount; ++i) {
        Lane& lane = GetWorld().Instantiate(*LaneTemplate, &GetTransform());
        lane.GetGameObject().SetName("Lane" + std::to_string(i));
        _lanes.emplace_back(lane);
    }
}

Lane& Runway::LaneAt(std::size_t index) const { return *_lanes.at(index); }

void Runway::CheckLanes() const
{
    // Lane 1 is the one at the origin, so a runway of fewer lanes has nothing to hand back.
    if (_lanes.size() < 2) {
        throw std::logic_error("Runway \"" + GetGameObject().Path() + "\" has " + std::to_string(_lanes.size())
            + " lanes; it needs LaneCount of at least 2 when it wakes");
    }
}

Lane& Runway::SetupFirstLane(const IStage& stage, float columnDistance)
{
    CheckLanes();
    ReserveRoomFor(stage, columnDistance);
    _orderId = 0;
    for (std::size_t i = 0; i < _lanes.size(); ++i) {
        Lane& lane = LaneAt(i);
        lane.SetOrderId(_orderId);
        lane.Generate(true);
        lane.PlaceLaneItems(stage, _orderId, columnDistance);
        if (i > 0) {
            lane.AlignWith(LaneAt(i - 1));
        }
        ++_orderId;
    }
    BringSecondLaneToOrigin();
    GetTransform().SetLocalPosition({0.0F, 0.0F, 0.0F});
    return LaneAt(1);
}

Lane& Runway::SetupNextLane(const IStage& stage, float columnDistance)
{
    CheckLanes();
    std::rotate(_lanes.begin(), _lanes.begin() + 1, _lanes.end());
    BringSecondLaneToOrigin();
    const std::size_t last = _lanes.size() - 1;
    Lane& lane = LaneAt(last);
    lane.SetOrderId(_orderId);
    lane.Generate(true);
    lane.PlaceLaneItems(stage, _orderId, columnDistance);
    lane.AlignWith(LaneAt(last - 1));
    ++_orderId;
    GetTransform().SetLocalPosition({0.0F, 0.0F, 0.0F});
    return LaneAt(1);
}

void Runway::ReserveRoomFor(const IStage& stage, float columnDistance)
{
    // Lanes are copies of one template: they hold the same columns and place items alike.
    const Lane& lane = LaneAt(0);
    LaneItemPlacer::KindDemands known;
    std::vector<Engine::ObjectStorage::Demand> orders;
    std::size_t mostItems = 0;
    try {
        // A stage's columns count up to its finish line, which stands in the column after them.
        for (std::int32_t order = 0; lane.ColumnsOf(order, columnDistance).first <= stage.ColumnCount(); ++order) {
            Engine::ObjectStorage::Demand demand;
            mostItems = std::max(mostItems, lane.AddItemDemand(stage, order, columnDistance, demand, known));
            orders.push_back(demand);
        }
    } catch (const std::exception&) {
        // A set-up or stage fault is reported where the item is placed, when the run gets there; room is
        // only made ahead for a stage that can be played.
        return;
    }
    // A recycled lane's items go at the end of the frame that placed the next lane's, so the items of
    // one lane more than the runway holds can be alive at once.
    const std::size_t alive = _lanes.size() + 1;
    Engine::ObjectStorage::Demand most;
    for (std::size_t first = 0; first < orders.size(); ++first) {
        Engine::ObjectStorage::Demand window;
        for (std::size_t order = first; order < std::min(first + alive, orders.size()); ++order) {
            window += orders[order];
        }
        most = Engine::ObjectStorage::Demand::Either(most, window);
    }
    // A lane holds its old items and its new ones until the end of that frame; the anchor of a move
    // holds the other lanes besides. The lists come from the object storage too, so they are sized
    // first: made afterwards, they would take blocks reserved for the items.
    for (std::size_t i = 0; i < _lanes.size(); ++i) {
        LaneAt(i).GetGameObject().ReserveChildren(2 * mostItems + _lanes.size());
    }
    GetWorld().Reserve(most);
}

void Runway::BringSecondLaneToOrigin()
{
    Lane& anchor = LaneAt(1);
    for (std::size_t i = 0; i < _lanes.size(); ++i) {
        if (i != 1) {
            LaneAt(i).GetTransform().SetParent(&anchor.GetTransform(), true);
        }
    }
    anchor.GetTransform().SetLocalPosition({0.0F, 0.0F, 0.0F});
    for (std::size_t i = 0; i < _lanes.size(); ++i) {
        if (i != 1) {
            LaneAt(i).GetTransform().SetParent(&GetTransform(), true);
        }
    }
}
