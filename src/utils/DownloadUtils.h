#pragma once

#include "engine/net/WebClient.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace Utils {

// A blocking download for tools and start-up work that cannot go on without the file.
class DownloadUtils final {
public:
    DownloadUtils() = delete;

    static constexpr std::chrono::seconds Timeout{10};

    // GETs url (with "?=" and the local time in ticks appended, so that no cache answers) and blocks the
    // calling thread until the answer is in or the time-out has passed. The answer replaces the file at
    // path only when it arrived whole with a success status; after a failure the file is left as it was.
    // Returns whether the file was written.
    static bool DownloadFile(Engine::WebClient& client, const std::string& url, const std::filesystem::path& path);
};

} // namespace Utils
