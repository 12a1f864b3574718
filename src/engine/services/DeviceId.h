#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The device's identifier: a random UUID (version 4), made on the first start and kept in the file
// "device-id" of the data folder, so every later start reports the same text.
class DeviceId final {
public:
    static constexpr std::string_view FileName = "device-id";

    DeviceId() = delete;

    // The id kept in dataFolder; the first time, a new one, written atomically. A file that holds no
    // valid id is moved aside (never overwritten) and replaced. When the id cannot be kept, the new one is
    // still returned and the failure logged as a warning: the game goes on, with an id that lasts this run only.
    [[nodiscard]] static std::string LoadOrCreate(const std::filesystem::path& dataFolder);

    // A new random UUID in its lower-case 8-4-4-4-12 form, from the system's cryptographic generator.
    [[nodiscard]] static std::string NewUuid();
    [[nodiscard]] static bool IsValid(std::string_view text) noexcept;
};

} // namespace Engine
