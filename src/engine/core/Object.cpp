/*
 * Gives each object a process-wide id and a shared life record, which the destructor marks dead
 * for handles that outlive it.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

namespace {
int NextInstanceId() noexcept
{
    static std::atomic<int> next{1};
    // Relaxed order is enough because ids need only be unique.
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(NextInstanceId()), _life(std::make_shared<ObjectLife>(ObjectLife{this, true}))
{
}

Object::Object(const Object& other) : Object(other._name) {}

Object::~Object()
{
    _life->alive = false;
    _life->object = nullptr;
}

} // namespace Engine
