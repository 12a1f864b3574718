/*
 * Gives the device a random UUID that stays the same between starts. LoadOrCreate returns the
 * stored text if IsValid accepts it; otherwise it takes one from NewUuid and tries to store it.
 * Storage failures are logged and an id is still returned, but a failing random generator throws
 * out of LoadOrCreate.
 */
#include "engine/services/DeviceId.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"

#include <openssl/rand.h>

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {

// Strips the newline that LoadOrCreate writes after the id. Leading whitespace stays and makes the
// text invalid.
std::string Trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.pop_back();
    }
    return text;
}

} // namespace

std::string DeviceId::NewUuid()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random generator gave no bytes for a device id");
    }
    // Keeps the low four bits and sets the high four: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0FU) | 0x40U); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3FU) | 0x80U); // RFC 4122 variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at characters 8, 13, 18 and 23, the places
        // IsValid checks; 32 digits and 4 dashes make its length of 36.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

bool DeviceId::IsValid(std::string_view text) noexcept
{
    if (text.size() != 36) {
        return false;
    }
    // Checks the shape only: upper-case digits pass, and so does a UUID of another version.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path file = dataFolder / FileName;
    if (Storage::FileExists(file)) {
        try {
            std::string kept = Trimmed(Storage::ReadAllText(file));
            if (IsValid(kept)) {
                return kept;
            }
            const std::filesystem::path aside = Storage::MoveAside(file, "invalid");
            Debug::LogWarning(fmt::format("The device id file {} held no valid id; it was moved to {}", file.string(),
                aside.string()));
        } catch (const std::exception& exception) {
            Debug::LogError(fmt::format("Cannot read the device id: {}", exception.what()));
        }
    }

    std::string id = NewUuid();
    try {
        Storage::CreateFolder(dataFolder);
        // Written only after the folder exists, since on a first start the data folder may not be
        // there yet.
        Storage::WriteTextAtomically(file, id + "\n");
    } catch (const std::exception& exception) {
        // A warning, not an error: the run goes on whole, only the leaderboard sees a new device, and on a
        // data disk that is read-only on purpose (a kiosk, a live system) it would stand out at every start.
        Debug::LogWarning(fmt::format("Cannot keep the device id, this run uses a new one: {}", exception.what()));
    }
    return id;
}

} // namespace Engine
