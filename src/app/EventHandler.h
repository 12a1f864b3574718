#pragma once

#include "engine/core/Delegate.h"

namespace Corvane::Common {

// Takes its event by value. Built with EventHandler<T>::Bind<&Class::OnEvent>(this) it can be unregistered
// later by building it again: equal handlers call the same method on the same object.
template <typename T>
using EventHandler = Engine::Delegate<void(T evt)>;

} // namespace Corvane::Common
