#pragma once

#include <concepts>

namespace Corvane::Common {

// The mark of an event record: a small value type published on an EventAggregator. Records are copied
// to every handler, so they hold values or handles, never anything a handler could change for the next.
struct IEvent {};

template <typename T>
concept EventRecord = std::derived_from<T, IEvent> && std::copy_constructible<T>;

} // namespace Corvane::Common
