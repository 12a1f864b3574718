#pragma once

#include "definitions/Skin.h"

#include <string>

namespace Game::Model::Player {

// A skin the player owns (or wears). The catalogue entry is Corvane::Definitions::Skin.
class Skin final {
public:
    Skin() = default;
    explicit Skin(const Corvane::Definitions::Skin& skin) : _code(skin.Code()) {}
    explicit Skin(std::string code) : _code(std::move(code)) {}

    [[nodiscard]] const std::string& Code() const noexcept { return _code; }
    // "{code: nigiri}"
    [[nodiscard]] std::string ToString() const { return "{code: " + _code + "}"; }

private:
    std::string _code;
};

} // namespace Game::Model::Player
