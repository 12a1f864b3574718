// The settings file, read as the game reads it at start.

#include "FuzzSupport.h"

#include "engine/services/Settings.h"

#include <unistd.h>

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = FuzzSupport::Quiet();
    (void)quiet;
    // The reader takes a file, so the input is one: a file of this process's own.
    static const std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("zarezora-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)Engine::Settings::Load(file, [](const std::string&) { return std::optional<std::string>(); });
    return 0;
}
