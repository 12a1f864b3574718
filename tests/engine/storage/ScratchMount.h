#pragma once

#include "engine/storage/TempFolder.h"

#include <sys/mount.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

// A small file system of its own (tmpfs) mounted over a fresh folder, for what a real disk does when it
// is full or read-only. Only a process that may mount gets one (the superuser, outside most containers);
// tests skip what needs one otherwise.
class ScratchMount final {
public:
    [[nodiscard]] static std::unique_ptr<ScratchMount> TryMount(std::size_t bytes)
    {
        auto mount = std::unique_ptr<ScratchMount>(new ScratchMount);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", mount->Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            return nullptr;
        }
        mount->_mounted = true;
        return mount;
    }
    ~ScratchMount()
    {
        if (_mounted) {
            ::umount2(Path().c_str(), MNT_DETACH);
        }
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Everything written so far stays readable; nothing more can be written.
    [[nodiscard]] bool MakeReadOnly()
    {
        return ::mount("tmpfs", Path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _folder.Path(); }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const { return Path() / name; }

private:
    ScratchMount() = default;
    TempFolder _folder;
    bool _mounted = false;
};

} // namespace TestSupport
