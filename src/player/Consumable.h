#pragma once

#include "player/Saturating.h"
#include "player/StoredData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Model::Player {

// A stock of one consumable item the player holds.
class Consumable final {
public:
    static constexpr std::string_view AutoVideoAds = "auto_video_ads";
    static constexpr std::string_view PlusHp = "plus_pp";

    explicit Consumable(const Corvane::Model::StoredConsumable& storedConsumable)
        : _count(storedConsumable.count), _code(storedConsumable.code)
    {
    }
    explicit Consumable(std::string code) : _code(std::move(code)) {}
    Consumable(std::string code, std::int32_t count) : _count(count), _code(std::move(code)) {}

    [[nodiscard]] const std::string& Code() const noexcept { return _code; }
    [[nodiscard]] std::int32_t Count() const noexcept { return _count; }

    // Stops at the ends of the count's range.
    void Add(std::int32_t count) noexcept { _count = SaturatingAdd(_count, count); }
    // Takes one away; with none left it throws std::logic_error "no consumable to use <code>".
    void Use();

    // "{code: S,count: 2}"
    [[nodiscard]] std::string ToString() const;

private:
    std::int32_t _count = 0;
    std::string _code;
};

} // namespace Game::Model::Player
