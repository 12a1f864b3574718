/*
 * Gives each object its instance id, pooled memory and a life record shared with its handles, and
 * on destruction ends that record before handing the name's storage back.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectStorage.h"

#include <atomic>

namespace Engine {

namespace {
int NextInstanceId() noexcept
{
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

void* Object::operator new(std::size_t size) { return ObjectStorage::Allocate(size); }

void Object::operator delete(void* memory, std::size_t size) noexcept { ObjectStorage::Release(memory, size); }

Object::Object(std::string name)
    : _name(std::move(name))
    , _instanceId(NextInstanceId())
    , _life(std::allocate_shared<ObjectLife>(ObjectStorage::Allocator<ObjectLife>{}, ObjectLife{this, true}))
{
}

Object::Object(const Object& other) : Object(ObjectStorage::MakeName(other._name)) {}

Object::~Object()
{
    // A handle can hold this record longer than the object exists, so the pointer is cleared along
    // with the flag.
    _life->alive = false;
    _life->object = nullptr;
    ObjectStorage::KeepName(std::move(_name));
}

} // namespace Engine
