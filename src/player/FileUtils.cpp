/*
 * Joins names to the persistent data folder and hashes a file, read whole into memory, with
 * OpenSSL's EVP calls before spelling the digest as hexadecimal text.
 */
#include "player/FileUtils.h"

#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Utils {

std::filesystem::path FileUtils::GetPersistentPath(std::string_view fileName)
{
    return Engine::Storage::PersistentDataPath() / fileName;
}

std::optional<std::string> FileUtils::SHA1Checksum(const std::filesystem::path& path)
{
    if (!Engine::Storage::FileExists(path)) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = Engine::Storage::ReadAllBytes(path);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The null check comes first so that no EVP call gets a missing context; each call returns 1
    // on success.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1
        || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1
        || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw std::runtime_error("SHA-1 of " + path.string() + " could not be computed");
    }
    std::string hex;
    hex.reserve(std::size_t{2} * length);
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits per byte keep leading zeros: 0x0a becomes "0a", not "a".
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

} // namespace Utils
