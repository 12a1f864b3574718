#include "screens/LevelList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <numeric>
#include <vector>

LevelList::~LevelList() = default;

void LevelList::Show(LevelListItem& rowTemplate, std::int32_t count, const LevelListItem::Callback& onClick)
{
    if (!_rows) {
        _rows = std::make_unique<Rows>(GetTransform(), rowTemplate, false, CullTolerance);
    }
    // Rows are copies of the template, made when they first come into view: the template carries the
    // callback to the rows still to come, and the rows made already get it here.
    rowTemplate.SetClickCallback(onClick);
    if (Engine::Transform* visuals = _rows->VisualParent.Get()) {
        for (LevelListItem* row : visuals->GetGameObject().GetComponentsInChildren<LevelListItem>(true)) {
            row->SetClickCallback(onClick);
        }
    }
    if (count == _count) {
        return;
    }
    if (count > _count) {
        for (std::int32_t level = _count + 1; level <= count; ++level) {
            _rows->AddInstance(level);
        }
    } else {
        // Fewer levels than shown: another player (a reset record), not a level lost.
        std::vector<std::int32_t> levels(static_cast<std::size_t>(std::max(count, 0)));
        std::iota(levels.begin(), levels.end(), 1);
        _rows->SetInstances(std::move(levels), true);
    }
    _count = count;
}
