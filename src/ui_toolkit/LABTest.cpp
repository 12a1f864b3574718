/*
 * Awake generates the items and, when both references are set, the list animator. Update then
 * checks the keys once a frame, passes each action on to the animator and lets ShowStatus refresh
 * the label. DataIndex selects the entry of _data that the single-item actions use. Without an
 * animator the list actions do nothing, though the stepping keys still move DataIndex.
 */
#include "ui_toolkit/LABTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <fmt/core.h>

#include <algorithm>

namespace Utils::LayoutAnimator {

// Items, animator and the remembered status keep their defaults; the copy builds its own in Awake.
LABTest::LABTest(const LABTest& other)
    : Behaviour(other)
    , VirtualLayoutParent(other.VirtualLayoutParent)
    , Template(other.Template)
    , GeneratedData(other.GeneratedData)
    , DataIndex(other.DataIndex)
    , StatusLabel(other.StatusLabel)
{
}

LABTest::~LABTest() = default;

void LABTest::Awake()
{
    _data.clear();
    // A zero or negative GeneratedData gives an empty list, which Current answers with null.
    for (std::int32_t i = 0; i < GeneratedData; ++i) {
        _data.push_back(std::make_shared<LABData>(fmt::format("N{0}", i)));
    }
    if (VirtualLayoutParent && Template) {
        _animator = std::make_unique<LayoutAnimatorPooled<LabElementTest, LABDataRef>>(*VirtualLayoutParent, *Template,
            true, 0.0F);
    }
    ShowStatus();
}

void LABTest::OnDestroy() { _animator.reset(); }

void LABTest::Update()
{
    const Engine::Input* input = GetWorld().FindService<Engine::Input>();
    if (input == nullptr) {
        return;
    }
    using Engine::KeyCode;
    // The key tests are independent, so keys pressed in the same frame all act, in this order: D
    // with F empties the list and then fills it.
    if (input->GetKeyDown(KeyCode::A)) {
        AddCurrent();
    }
    if (input->GetKeyDown(KeyCode::S)) {
        RemoveCurrent();
    }
    if (input->GetKeyDown(KeyCode::D)) {
        RemoveAll();
    }
    if (input->GetKeyDown(KeyCode::F)) {
        AddAll();
    }
    if (input->GetKeyDown(KeyCode::Q)) {
        StepUpAndAdd();
    }
    if (input->GetKeyDown(KeyCode::W)) {
        RemoveAndStepDown();
    }
    if (input->GetKeyDown(KeyCode::E)) {
        SetAll();
    }
    ShowStatus();
}

const LABDataRef* LABTest::Current() const
{
    if (_data.empty()) {
        return nullptr;
    }
    const auto last = static_cast<std::int32_t>(_data.size()) - 1;
    // DataIndex is public and may be out of range: with 100 items, 250 gives item 99 and -5 gives
    // item 0. The pointer is good only until _data changes.
    return &_data[static_cast<std::size_t>(std::clamp(DataIndex, 0, last))];
}

void LABTest::AddCurrent()
{
    if (const LABDataRef* item = Current(); item != nullptr && _animator) {
        _animator->AddInstance(*item);
    }
}

void LABTest::RemoveCurrent()
{
    if (const LABDataRef* item = Current(); item != nullptr && _animator) {
        _animator->RemoveInstance(*item);
    }
}

void LABTest::RemoveAll()
{
    if (_animator) {
        _animator->RemoveAllInstances();
    }
}

void LABTest::AddAll()
{
    if (!_animator) {
        return;
    }
    for (const LABDataRef& item : _data) {
        _animator->AddInstance(item);
    }
}

void LABTest::StepUpAndAdd()
{
    // The index stays on an item, so a key held at either end of the list does nothing odd.
    DataIndex = std::clamp(DataIndex + 1, 0, std::max(0, static_cast<std::int32_t>(_data.size()) - 1));
    AddCurrent();
}

void LABTest::RemoveAndStepDown()
{
    // Removes before stepping, which mirrors StepUpAndAdd: from index 4 that one moves to 5 and
    // adds item 5, and this one removes item 5 and returns to 4.
    RemoveCurrent();
    // The inner max keeps the upper bound at 0 when there are no items, since std::clamp needs low
    // <= high.
    DataIndex = std::clamp(DataIndex - 1, 0, std::max(0, static_cast<std::int32_t>(_data.size()) - 1));
}

void LABTest::SetAll()
{
    if (_animator) {
        _animator->SetInstances(_data, true);
    }
}

void LABTest::ShowStatus()
{
    Engine::Text* label = StatusLabel.Get();
    if (label == nullptr) {
        return;
    }
    const std::size_t shown = _animator ? _animator->DataMap().Count() : 0;
    // Skips formatting while nothing has changed. _shownCount starts at the largest size_t, so the
    // first call with a label gets past this test.
    if (DataIndex == _shownIndex && shown == _shownCount) {
        return;
    }
    _shownIndex = DataIndex;
    _shownCount = shown;
    label->SetText(fmt::format("Item N{0}  ·  {1} of {2} in the list", std::max(0, DataIndex), shown, _data.size()));
}

} // namespace Utils::LayoutAnimator
