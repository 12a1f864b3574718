#pragma once

#include "app/EventAggregator.h"

namespace Corvane::Common {

class CommonApplication;

// A module of the application with its own event aggregator, never shared with another context.
class ModuleContext {
public:
    virtual ~ModuleContext() = default;
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    // Stores the application, then runs Init.
    void Inject(CommonApplication& application);

    virtual void Init() = 0;
    virtual void Dispose() = 0;

    [[nodiscard]] Corvane::Common::EventAggregator& GetEventAggregator() noexcept { return _eventAggregator; }
    [[nodiscard]] CommonApplication* GetApplication() const noexcept { return _commonApplication; }

protected:
    ModuleContext() = default;

private:
    Corvane::Common::EventAggregator _eventAggregator;
    CommonApplication* _commonApplication = nullptr;
};

// A context that knows its application as the concrete type T (null when the application is not one).
// The generic form needs its own name in C++, where a class and a class template cannot share one.
template <typename T>
class ModuleContextOf : public ModuleContext {
public:
    [[nodiscard]] T* GetCommonApplication() const noexcept { return dynamic_cast<T*>(GetApplication()); }
};

} // namespace Corvane::Common
