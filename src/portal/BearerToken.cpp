#include "portal/BearerToken.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cctype>
#include <stdexcept>

namespace Portal {

BearerToken::BearerToken(std::string_view token)
{
    if (token.empty()) {
        throw std::invalid_argument("the portal token is empty");
    }
    _digest = DigestOf(token);
}

BearerToken::Digest BearerToken::DigestOf(std::string_view text) noexcept
{
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

bool BearerToken::Accepts(std::string_view authorization) const noexcept
{
    constexpr std::string_view scheme = "bearer";
    if (authorization.size() <= scheme.size() || authorization[scheme.size()] != ' ') {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i]) {
            return false;
        }
    }
    std::string_view presented = authorization.substr(scheme.size() + 1);
    while (!presented.empty() && presented.front() == ' ') {
        presented.remove_prefix(1);
    }
    // Comparing digests of equal length keeps the time independent of where, and whether, the
    // presented token first differs, and of its length.
    const Digest digest = DigestOf(presented);
    return !presented.empty() && CRYPTO_memcmp(digest.data(), _digest.data(), digest.size()) == 0;
}

} // namespace Portal
