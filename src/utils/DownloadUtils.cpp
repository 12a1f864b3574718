#include "utils/DownloadUtils.h"

#include "utils/DateTime.h"

#include "logging/Log.h"

namespace Utils {

namespace {

using Corvane::Libraries::Logging::Log;

// Beyond the request's own time-out, so that the request ends (and says why) before the wait gives up.
constexpr std::chrono::seconds WaitMargin{2};

} // namespace

bool DownloadUtils::DownloadFile(Engine::WebClient& client, const std::string& url, const std::filesystem::path& path)
{
    const std::string address = url + "?=" + std::to_string(DateTime::Now().Ticks());
    Log::Debug("Downloading file! url=" + address);
    const Engine::WebRequest request = client.GetFile(address, path, Timeout);
    const bool done = request.Wait(Timeout + WaitMargin);
    if (!done || !request.Error().empty() || request.ResponseCode() >= 400) {
        Log::Error("Error downloading file! url=" + address);
        return false;
    }
    Log::Debug("File downloaded! path=" + path.string());
    return true;
}

} // namespace Utils
