/*
 * Translates between stage grid codes and lane item kinds by searching one constant table, and
 * names kinds for messages. An unknown code makes FromString throw, while ToString and Name are
 * noexcept and answer a miss with an empty result.
 */
#include "gameplay/LaneItemTypeExtensions.h"

#include <stdexcept>
#include <string>

LaneItemType LaneItemTypeExtensions::FromString(std::string_view key)
{
    for (const auto& [code, type] : _map) {
        if (code == key) {
            return type;
        }
    }
    throw std::out_of_range("The lane item code \"" + std::string(key) + "\" is not in the map of codes");
}

std::optional<std::string_view> LaneItemTypeExtensions::ToString(LaneItemType item) noexcept
{
    for (const auto& [code, type] : _map) {
        if (type == item) {
            return code;
        }
    }
    return std::nullopt;
}

std::string_view LaneItemTypeExtensions::Name(LaneItemType item) noexcept
{
    switch (item) {
    case LaneItemType::Coin: return "Coin";
    case LaneItemType::FloatingCoin: return "FloatingCoin";
    case LaneItemType::Hole: return "Hole";
    case LaneItemType::HP: return "HP";
    case LaneItemType::CoinMagnet: return "CoinMagnet";
    case LaneItemType::Wasabi: return "Wasabi";
    case LaneItemType::Shield: return "Shield";
    case LaneItemType::ObstacleOne: return "ObstacleOne";
    case LaneItemType::FloatingObstacle: return "FloatingObstacle";
    case LaneItemType::FinishLine: return "FinishLine";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers can warn about a kind that has no name here.
    return {};
}
