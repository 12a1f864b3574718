#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

// Why the store could not start. The values are the store's own and travel with the reason.
enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

// Why a purchase did not go through.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class ProductType { Consumable, NonConsumable, Subscription };

[[nodiscard]] constexpr std::string_view ToString(InitializationFailureReason reason) noexcept
{
    constexpr std::array<std::string_view, 3> names = {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
    const auto index = static_cast<std::size_t>(reason);
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

[[nodiscard]] constexpr std::string_view ToString(PurchaseFailureReason reason) noexcept
{
    constexpr std::array<std::string_view, 8> names = {"PurchasingUnavailable", "ExistingPurchasePending",
        "ProductUnavailable", "SignatureInvalid", "UserCancelled", "PaymentDeclined", "DuplicateTransaction",
        "Unknown"};
    const auto index = static_cast<std::size_t>(reason);
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

[[nodiscard]] constexpr std::string_view ToString(ProductType type) noexcept
{
    switch (type) {
    case ProductType::Consumable: return "consumable";
    case ProductType::NonConsumable: return "nonConsumable";
    case ProductType::Subscription: return "subscription";
    }
    return "consumable";
}

// The reason of that name, exactly as ToString spells it; nullopt for any other text.
[[nodiscard]] std::optional<InitializationFailureReason> ParseInitializationFailureReason(
    std::string_view name) noexcept;
[[nodiscard]] std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) noexcept;
[[nodiscard]] std::optional<ProductType> ParseProductType(std::string_view name) noexcept;

} // namespace Engine
