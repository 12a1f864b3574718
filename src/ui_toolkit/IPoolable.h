#pragma once

namespace Utils {

// What an element implements to hear that the object pool hands it out or takes it back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // Called while it is still parked, before it goes to its new parent.
    virtual void OnRetrieveFromPool() = 0;
    virtual void OnReturnToPool() = 0;

protected:
    IPoolable() = default;
    IPoolable(const IPoolable&) = default;
    IPoolable& operator=(const IPoolable&) = default;
};

} // namespace Utils
