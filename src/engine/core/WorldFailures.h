#pragma once

// How the world's own files report what a callback throws. Only the world's sources include it.

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <exception>
#include <string>

namespace Engine {

// "Path/To/Object (TypeName).Callback", as a failure names the callback it came from.
[[nodiscard]] std::string DescribeCallback(const Component& component, const char* callback);

// For failures of any kind where nothing may escape: the teardown, scene builders and scene handlers.
// Call it from inside a catch block.
void LogFailure(const std::string& context) noexcept;

template <typename Call>
void World::Guarded(Component& component, const char* callback, Call&& call)
{
    ++_callbackDepth;
    try {
        call();
    } catch (const std::exception& exception) {
        Debug::DefaultLogger().LogException(exception, DescribeCallback(component, callback));
    } catch (...) {
        Debug::DefaultLogger().Log(LogType::Exception, "Unknown exception in " + DescribeCallback(component, callback));
    }
    --_callbackDepth;
}

} // namespace Engine
