#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/LABTest.h"
#include "ui_toolkit/RouletteInfiniteScrollBehaviour.h"
#include "ui_toolkit/SnapToScroll.h"

#include <cstdint>
#include <string>

namespace Scenes {

// What the buttons and keys of the toolkit scene do, and the labels that tell what the wheel and the
// pager did: the toolkit's components themselves know nothing of the scene. R or Space spins the
// wheel, 1 to 6 stop it on that number, the arrow keys turn the pager.
class ToolkitDemo final : public Engine::Behaviour {
public:
    static constexpr int WheelUnits = 6;
    static constexpr int Pages = 5;

    ToolkitDemo() = default;
    ToolkitDemo(const ToolkitDemo&) = default;

    Engine::Ref<Utils::LayoutAnimator::LABTest> Lab;
    Engine::Ref<Utils::RouletteInfiniteScrollBehaviour> Wheel;
    Engine::Ref<Engine::Text> WheelStatus;
    Engine::Ref<Utils::SnapToScroll> Pager;
    Engine::Ref<Engine::Text> PageStatus;
    // Side by side on wide screens, one above the other on tall ones.
    Engine::Ref<Engine::RectTransform> ListPanel;
    Engine::Ref<Engine::RectTransform> WheelPanel;
    Engine::Ref<Engine::RectTransform> PagerPanel;

    void Start() override;
    void Update() override;

    void Spin();
    // Spins the wheel when it stands, then stops it on `unit` (0 to WheelUnits - 1).
    void StopOn(int unit);
    void PreviousPage();
    void NextPage();

private:
    void Arrange();
    void ShowWheel(const std::string& text);
    void ShowPage(std::int32_t page);

    Engine::Connection _wheelSettled;
    Engine::Connection _pageSettled;
    bool _arranged = false;
    bool _tall = false;
};

} // namespace Scenes
