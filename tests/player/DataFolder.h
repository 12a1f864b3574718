#pragma once

#include "engine/storage/Storage.h"

#include <filesystem>

namespace TestSupport {

// The data folder the running test was given.
class DataFolder final {
public:
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path = Engine::Storage::PersistentDataPath();
};

} // namespace TestSupport
