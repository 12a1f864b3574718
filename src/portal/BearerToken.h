#pragma once

#include <array>
#include <string_view>

namespace Portal {

// The token that posts must carry as "Authorization: Bearer <token>". Only a digest of it is kept,
// and a presented token is compared with it in constant time, so neither the comparison's time nor
// a memory dump gives the token away.
class BearerToken final {
public:
    // Throws std::invalid_argument for an empty token.
    explicit BearerToken(std::string_view token);

    // True when the header value is "Bearer " (any case) followed by the token.
    [[nodiscard]] bool Accepts(std::string_view authorization) const noexcept;

private:
    using Digest = std::array<unsigned char, 32>;
    [[nodiscard]] static Digest DigestOf(std::string_view text) noexcept;

    Digest _digest{};
};

} // namespace Portal
