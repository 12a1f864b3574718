#pragma once

#include <memory>
#include <utility>

namespace VeltApplication::Asset {

// A load started by AssetManager::LoadAssetAsync. The resource store reads synchronously, so a request is
// done as soon as it exists; it is still awaited like any pending request (a routine can co_await it).
template <typename T>
class ResourceRequest final {
public:
    explicit ResourceRequest(std::shared_ptr<T> asset) : _asset(std::move(asset)) {}

    [[nodiscard]] bool IsDone() const noexcept { return true; }
    // The loaded asset; null when there was none at the path.
    [[nodiscard]] const std::shared_ptr<T>& Asset() const noexcept { return _asset; }

private:
    std::shared_ptr<T> _asset;
};

} // namespace VeltApplication::Asset
