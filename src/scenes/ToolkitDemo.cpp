/*
 * Drives a demo screen with a list, a roulette wheel and a pager. Start connects the wheel's and
 * the pager's settle signals to status labels. Update checks the layout and then reads the
 * keyboard: R or Space spins, 1 to 6 stops the wheel, the arrows turn pages. The widgets, panels
 * and labels are tested before use, so any of them may be left unset.
 */
#include "scenes/ToolkitDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"

#include <fmt/core.h>

#include <array>

namespace Scenes {

using Engine::RectTransform;
using Engine::Vector2;

void ToolkitDemo::Start()
{
    if (Lab) {
        // The list starts full, so there is something to scroll and remove.
        Lab->SetAll();
    }
    if (Wheel) {
        // Connected before InvalidateCallbackState, so the listener is there for any call that
        // follows. Units count from 0 and are shown from 1.
        _wheelSettled = Wheel->OnSnapPositionChanged.Connect(
            [this](std::int32_t unit) { ShowWheel(fmt::format("Rests on {0}", unit + 1)); });
        Wheel->InvalidateCallbackState();
    }
    if (Pager) {
        _pageSettled = Pager->OnSnapPositionChanged.Connect([this](std::int32_t page) { ShowPage(page); });
        // Writes the first label directly, without waiting for the pager to settle.
        ShowPage(0);
    }
}

void ToolkitDemo::Update()
{
    // Ahead of the input check, so the layout follows the screen even with no input service.
    Arrange();
    const Engine::Input* input = GetWorld().FindService<Engine::Input>();
    if (input == nullptr) {
        return;
    }
    if (input->GetKeyDown(Engine::KeyCode::R) || input->GetKeyDown(Engine::KeyCode::Space)) {
        Spin();
    }
    constexpr std::array<Engine::KeyCode, WheelUnits> digits{Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2,
        Engine::KeyCode::Alpha3, Engine::KeyCode::Alpha4, Engine::KeyCode::Alpha5, Engine::KeyCode::Alpha6};
    for (int unit = 0; unit < WheelUnits; ++unit) {
        if (input->GetKeyDown(digits[static_cast<std::size_t>(unit)])) {
            StopOn(unit);
        }
    }
    if (input->GetKeyDown(Engine::KeyCode::LeftArrow)) {
        PreviousPage();
    }
    if (input->GetKeyDown(Engine::KeyCode::RightArrow)) {
        NextPage();
    }
}

void ToolkitDemo::Spin()
{
    if (Wheel) {
        Wheel->StartInfiniteScrolling();
        ShowWheel("Spinning…");
    }
}

void ToolkitDemo::StopOn(int unit)
{
    if (!Wheel) {
        return;
    }
    // A stop needs a spinning wheel, so one at rest is started first. A wheel already spinning or
    // stopping just gets the new target.
    if (Wheel->CurrentState() != Utils::RouletteInfiniteScrollBehaviour::State::InfiniteScrolling
        && Wheel->CurrentState() != Utils::RouletteInfiniteScrollBehaviour::State::StopRequested) {
        Wheel->StartInfiniteScrolling();
    }
    ShowWheel(fmt::format("Stopping on {0}…", unit + 1));
    Wheel->InvalidateCallbackState();
    // The wheel keeps the finger off while it spins; it gets it back once it stands.
    Wheel->StopInfiniteScrollingAtTargetIndex(unit, [this] {
        // Runs later, so Wheel is tested again.
        if (Wheel) {
            Wheel->SetScrollRectActive(true);
        }
    });
}

void ToolkitDemo::PreviousPage()
{
    if (Pager) {
        // Steps from the target, not the page on view, and passes the index unclamped: from 0 it
        // asks for -1.
        Pager->SetTargetIndex(Pager->TargetIndex() - 1);
    }
}

void ToolkitDemo::NextPage()
{
    if (Pager) {
        Pager->SetTargetIndex(Pager->TargetIndex() + 1);
    }
}

void ToolkitDemo::Arrange()
{
    const auto* canvas = GetGameObject().GetComponent<Engine::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    const Vector2 screen = canvas->ScreenSize();
    const bool tall = screen.y > screen.x;
    // Panels are placed on the first pass and when the orientation flips; the anchors handle other
    // size changes. A square screen counts as wide.
    if (_arranged && tall == _tall) {
        return;
    }
    _arranged = true;
    _tall = tall;
    const auto place = [](const Engine::Ref<RectTransform>& panel, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 offsetMin, Vector2 offsetMax) {
        if (RectTransform* rect = panel.Get()) {
            rect->SetAnchors(anchorMin, anchorMax);
            rect->SetOffsetMin(offsetMin);
            rect->SetOffsetMax(offsetMax);
        }
    };
    if (tall) {
        // On a canvas 1000 units high the list runs from 0.42 × 1000 + 8 = 428 up to 1000 - 84 =
        // 916.
        place(ListPanel, {0, 0.42F}, {1, 1}, {20, 8}, {-20, -84});
        place(WheelPanel, {0, 0.21F}, {1, 0.42F}, {20, 8}, {-20, -8});
        place(PagerPanel, {0, 0}, {1, 0.21F}, {20, 20}, {-20, -8});
    } else {
        place(ListPanel, {0, 0}, {0.5F, 1}, {20, 20}, {-10, -84});
        place(WheelPanel, {0.5F, 0.5F}, {1, 1}, {10, 8}, {-20, -84});
        place(PagerPanel, {0.5F, 0}, {1, 0.5F}, {10, 20}, {-20, -8});
    }
}

void ToolkitDemo::ShowWheel(const std::string& text)
{
    if (Engine::Text* label = WheelStatus.Get()) {
        label->SetText(text);
    }
}

void ToolkitDemo::ShowPage(std::int32_t page)
{
    if (Engine::Text* label = PageStatus.Get()) {
        label->SetText(fmt::format("Page {0} of {1}", page + 1, Pages));
    }
}

} // namespace Scenes
