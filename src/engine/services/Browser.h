#pragma once

#include <functional>
#include <string>

namespace Engine {

// Opens web addresses in the system's browser. Tests and headless runs replace the opener so that
// nothing leaves the process.
class Browser final {
public:
    // Returns whether the address was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    Browser() = delete;

    // Only http and https addresses are opened: an address built from settings and player data must not
    // start another program through a file or custom scheme. Others are refused with a warning.
    static bool OpenURL(const std::string& url);

    // Replaces the opener and returns the one before; an empty opener restores the system browser.
    static Opener SetOpener(Opener opener);
};

} // namespace Engine
