#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/LABData.h"
#include "ui_toolkit/LabElementTest.h"
#include "ui_toolkit/LayoutAnimatorPooled.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Utils::LayoutAnimator {

// Drives a pooled animated list from the keyboard over generated items "N0", "N1", …, for looking at
// the animator at work:
//   A adds item DataIndex, S removes it, D removes everything, F adds every item,
//   Q steps DataIndex up and adds that item, W removes item DataIndex and steps down,
//   E makes the list all items at once, with fade-in.
class LABTest final : public Engine::Behaviour {
public:
    LABTest() = default;
    LABTest(const LABTest& other);
    ~LABTest() override;

    // The content of the scroll view, with a layout group; its parent is the viewport.
    Engine::Ref<Engine::Transform> VirtualLayoutParent;
    Engine::Ref<LabElementTest> Template;
    std::int32_t GeneratedData = 100;
    std::int32_t DataIndex = 0;
    // Shows the index and the list's size, when set.
    Engine::Ref<Engine::Text> StatusLabel;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void AddCurrent();
    void RemoveCurrent();
    void RemoveAll();
    void AddAll();
    void StepUpAndAdd();
    void RemoveAndStepDown();
    void SetAll();

    [[nodiscard]] const std::vector<LABDataRef>& Data() const noexcept { return _data; }
    [[nodiscard]] LayoutAnimatorPooled<LabElementTest, LABDataRef>* Animator() const noexcept
    {
        return _animator.get();
    }

private:
    [[nodiscard]] const LABDataRef* Current() const;
    void ShowStatus();

    std::vector<LABDataRef> _data;
    std::unique_ptr<LayoutAnimatorPooled<LabElementTest, LABDataRef>> _animator;
    std::int32_t _shownIndex = -1;
    std::size_t _shownCount = static_cast<std::size_t>(-1);
};

} // namespace Utils::LayoutAnimator
