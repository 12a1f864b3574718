/*
 * Finds the enum value for a name by trying the values in turn and comparing what ToString gives,
 * so the spellings are kept in one place. Case counts: "subscription" is found, "Subscription" is
 * not.
 */
#include "engine/services/StoreTypes.h"

namespace Engine {

std::optional<InitializationFailureReason> ParseInitializationFailureReason(std::string_view name) noexcept
{
    // The bound relies on AppNotKnown being the last value and on values without gaps; a reason
    // added after it would not be found.
    for (int value = 0; value <= static_cast<int>(InitializationFailureReason::AppNotKnown); ++value) {
        const auto reason = static_cast<InitializationFailureReason>(value);
        if (ToString(reason) == name) {
            return reason;
        }
    }
    return std::nullopt;
}

std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) noexcept
{
    for (int value = 0; value <= static_cast<int>(PurchaseFailureReason::Unknown); ++value) {
        const auto reason = static_cast<PurchaseFailureReason>(value);
        if (ToString(reason) == name) {
            return reason;
        }
    }
    return std::nullopt;
}

std::optional<ProductType> ParseProductType(std::string_view name) noexcept
{
    for (const ProductType type : {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription}) {
        if (ToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace Engine
