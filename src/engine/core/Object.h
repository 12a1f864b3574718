#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace Engine {

class Object;

// Shared between an object and every handle to it, so a handle can tell that its object is gone.
struct ObjectLife final {
    Object* object = nullptr;
    bool alive = true;
};

// The root of everything that lives in a world: game objects and their components.
// Copying an object (as Instantiate does) gives the copy a fresh identity; only the name carries over.
// Objects take their memory from ObjectStorage, which keeps what destroyed objects leave for the next.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    // Over-aligned kinds are rare and come from the heap as they would without storage of their own.
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    // The global sized forms exist only where the compiler has sized deallocation switched on.
    static void operator delete(void* memory, std::size_t /*size*/, std::align_val_t alignment) noexcept
    {
        ::operator delete(memory, alignment);
    }

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] int InstanceId() const noexcept { return _instanceId; }
    [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const noexcept { return _life; }
    // From here on handles read as empty. Owners call it before they destroy an object, so that
    // nothing torn down with it (its components, its children) still finds it through a handle.
    void MarkDestroyed() const noexcept { _life->alive = false; }

protected:
    explicit Object(std::string name = {});
    Object(const Object& other);

private:
    std::string _name;
    int _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

} // namespace Engine
