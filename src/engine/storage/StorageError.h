#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Storage {

// Raised by every storage operation that could not do what it was asked; the message names the file
// and the operating system's reason.
class StorageError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine::Storage
