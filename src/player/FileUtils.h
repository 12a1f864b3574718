#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Utils {

class FileUtils final {
public:
    FileUtils() = delete;

    // The data folder joined with `fileName`.
    [[nodiscard]] static std::filesystem::path GetPersistentPath(std::string_view fileName);
    // The SHA-1 digest of the file's bytes as 40 lower-case hexadecimal digits; nothing when the file
    // does not exist. A file that exists and cannot be read raises StorageError.
    [[nodiscard]] static std::optional<std::string> SHA1Checksum(const std::filesystem::path& path);
};

} // namespace Utils
