#pragma once

#include "portal/StoreFactory.h"

#include "engine/services/Secret.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Portal {

// Everything the portal runs with, from the command line, the environment and the settings file,
// in that order of precedence.
struct PortalConfig {
    std::string Host = "127.0.0.1";
    int Port = 0;
    std::filesystem::path DataFolder;
    StoreAddress Database;
    std::filesystem::path CertificateFile;
    std::filesystem::path KeyFile;
    bool LocalTls = false;
    std::size_t Threads = 16;
    std::filesystem::path FontFolder;
    Engine::Secret Token;

    [[nodiscard]] bool Secure() const noexcept { return LocalTls || !CertificateFile.empty(); }
};

struct OptionsResult {
    // Empty when the program is to end at once with ExitCode: after --help (0) or a bad option (2).
    std::optional<PortalConfig> Config;
    int ExitCode = 0;
};

class PortalOptions final {
public:
    static constexpr int DefaultHttpPort = 8080;
    static constexpr int DefaultHttpsPort = 8443;

    // The environment's value of a variable, or empty when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // Reads the arguments (without the program's name). Help goes to out, problems to err; neither
    // ever shows the token.
    [[nodiscard]] static OptionsResult Read(const std::vector<std::string>& arguments, const Environment& environment,
        std::ostream& out, std::ostream& err);

    // The process's own environment.
    [[nodiscard]] static std::optional<std::string> ProcessEnvironment(const std::string& name);
};

} // namespace Portal
