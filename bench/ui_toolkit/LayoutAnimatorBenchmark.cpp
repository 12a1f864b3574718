// The pooled layout animator scrolling a list of 10,000 items in a 400 × 600 viewport, a frame per
// iteration: the list moves by 15 units a frame (900 a second), turning at either end, so visuals keep
// leaving the view and coming back for other items. Allocations are counted by the
// counting operator new this program links; in its steady state the list must not allocate at all.
//
// Three views of a frame:
//   WorldStep        the world's frame with the list (the animator's step, the visuals' following);
//                    the layout was done once, as scrolling does not change it.
//   WorldStepLayout  the same plus the interface layout pass that drawing runs every frame.
//   FadingRows       the world's frame with rows that fade through an animator, as the game's do.
//   WorldStepWithoutTheList  the same world with the list's step switched off: the engine's own share.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/DefaultLayoutElementAnimator.h"
#include "ui_toolkit/LABData.h"
#include "ui_toolkit/LabElementTest.h"
#include "ui_toolkit/LayoutAnimatorPooled.h"

#include "support/AllocationCount.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

using namespace Engine;
using Utils::LayoutAnimator::LABData;
using Utils::LayoutAnimator::LABDataRef;
using Utils::LayoutAnimator::LabElementTest;
using List = Utils::LayoutAnimator::LayoutAnimatorPooled<LabElementTest, LABDataRef>;

constexpr int Items = 10'000;
constexpr float RowHeight = 50.0F;
constexpr float ViewHeight = 600.0F;
constexpr float StepPerFrame = 15.0F;
constexpr float FrameTime = 1.0F / 60.0F;

class ScrollingList final {
public:
    explicit ScrollingList(bool fadingRows) : _screen(1280, 720)
    {
        _world.SetService(&_screen);
        GameObject& canvasObject = _world.CreateGameObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        _canvas = &canvasObject.AddComponent<Canvas>();
        auto& scaler = canvasObject.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1280, 720});

        GameObject& viewObject = canvasObject.CreateChild("Viewport");
        auto& view = viewObject.AddComponent<RectTransform>();
        view.SetSizeDelta({400, ViewHeight});
        viewObject.AddComponent<Image>();
        viewObject.AddComponent<RectMask2D>();
        auto& scroll = viewObject.AddComponent<ScrollRect>();
        GameObject& contentObject = viewObject.CreateChild("Content");
        _content = &contentObject.AddComponent<RectTransform>();
        _content->SetAnchors({0, 1}, {1, 1});
        _content->SetPivot({0.5F, 1.0F});
        _content->SetSizeDelta({0, RowHeight * Items});
        _content->SetAnchoredPosition(Vector2::zero);
        auto& layout = contentObject.AddComponent<VerticalLayoutGroup>();
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        scroll.SetContent(_content);
        scroll.SetHorizontal(false);
        scroll.SetInertia(false);
        scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);

        GameObject& templ = _world.CreateTemplate("Row");
        templ.AddComponent<RectTransform>().SetSizeDelta({380, RowHeight});
        templ.AddComponent<Image>();
        if (fadingRows) {
            templ.AddComponent<CanvasGroup>();
            templ.AddComponent<Animator>().SetRuntimeAnimatorController(
                Utils::LayoutAnimator::DefaultLayoutElementAnimator::CreateFadeController(0.25F));
        }
        auto& row = templ.AddComponent<LabElementTest>();
        GameObject& labelObject = templ.CreateChild("Label");
        labelObject.AddComponent<RectTransform>();
        row.Label = labelObject.AddComponent<Text>();

        _list.emplace(*_content, row, false, 0.0F);
        std::vector<LABDataRef> data;
        for (int i = 0; i < Items; ++i) {
            data.push_back(std::make_shared<LABData>(fmt::format("N{0}", i)));
        }
        _list->SetInstances(std::move(data), false);
        _world.Step(FrameTime);
        Layout();
        // A few screens of scrolling grow the pool and every container to their steady size.
        for (int i = 0; i < 400; ++i) {
            Frame(false);
        }
    }

    void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(_canvas->GetRectTransform()); }

    void Frame(bool layout)
    {
        const float end = RowHeight * Items - ViewHeight;
        _position += _direction * StepPerFrame;
        if (_position >= end || _position <= 0.0F) {
            _direction = -_direction;
        }
        _content->SetAnchoredPosition({0.0F, _position});
        if (layout) {
            Layout();
        }
        _world.Step(FrameTime);
    }

    [[nodiscard]] List& GetList() { return *_list; }

private:
    Screen _screen;
    World _world{1};
    Canvas* _canvas = nullptr;
    RectTransform* _content = nullptr;
    std::optional<List> _list;
    float _position = 0.0F;
    float _direction = 1.0F;
};

void Run(benchmark::State& state, bool fadingRows, bool layout, bool listStep = true)
{
    ScrollingList list(fadingRows);
    if (!listStep) {
        list.GetList().InteractionBehaviour->SetUpdateAction({});
    }
    const std::uint64_t before = Testing::AllocationCount();
    for (auto _ : state) {
        list.Frame(layout);
    }
    const auto allocated = static_cast<double>(Testing::AllocationCount() - before);
    state.counters["allocs_per_frame"] = benchmark::Counter(allocated, benchmark::Counter::kAvgIterations);
    state.counters["visuals"] = static_cast<double>(list.GetList().PoolSize());
    state.counters["items"] = static_cast<double>(list.GetList().DataMap().Count());
}

void WorldStep(benchmark::State& state) { Run(state, false, false); }
void WorldStepLayout(benchmark::State& state) { Run(state, false, true); }
void FadingRows(benchmark::State& state) { Run(state, true, false); }
void WorldStepWithoutTheList(benchmark::State& state) { Run(state, false, false, false); }

BENCHMARK(WorldStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldStepLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(FadingRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldStepWithoutTheList)->Unit(benchmark::kMicrosecond);

} // namespace
