/*
 * Puts a failed callback into words and logs exceptions that must not travel further.
 */
#include "engine/core/WorldFailures.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <typeinfo>

namespace Engine {

std::string DescribeCallback(const Component& component, const char* callback)
{
    return component.GetGameObject().Path() + " (" + TypeName(typeid(component)) + ")." + callback;
}

void LogFailure(const std::string& context) noexcept
{
    try {
        try {
            // Raises the exception being handled once more, so the handlers below can sort it by
            // type. With no exception being handled, this would terminate the program.
            throw;
        } catch (const std::exception& exception) {
            Debug::DefaultLogger().LogException(exception, context);
        } catch (...) {
            Debug::DefaultLogger().Log(LogType::Exception, "Unknown exception in " + context);
        }
    } catch (...) {
        // The log itself failed; there is nobody left to tell.
    }
}

} // namespace Engine
