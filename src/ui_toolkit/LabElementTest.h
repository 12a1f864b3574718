#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/ILayoutElementInitiator.h"
#include "ui_toolkit/LABData.h"

namespace Utils::LayoutAnimator {

// A row of the layout animator's test list: it shows its item's text.
class LabElementTest final : public Engine::Behaviour, public ILayoutElementInitiator<LABDataRef> {
public:
    LabElementTest() = default;
    LabElementTest(const LabElementTest&) = default;

    Engine::Ref<Engine::Text> Label;

    void Init(const LABDataRef& initialArgument) override;
    // The item it shows, for tests and tools.
    [[nodiscard]] const LABDataRef& Data() const noexcept { return _data; }

private:
    LABDataRef _data;
};

} // namespace Utils::LayoutAnimator
