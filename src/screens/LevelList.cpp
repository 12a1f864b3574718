#include "screens/LevelList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <numeric>
#include <vector>

LevelList::~LevelList() = default;

void LevelList::Show(LevelListItem& rowTemplate, std::int32_t last, const LevelListItem::Callback& onClick)
{
    if (!_rows) {
        _rows = std::make_unique<Rows>(GetTransform(), rowTemplate, false, CullTolerance);
    }
    // Rows are copies of the template, made when they first come into view: the template carries the
    // callback to the rows still to come, and the rows made already get it here.
    if (_shownTemplate.Get() != &rowTemplate || !(_shownCallback == onClick)) {
        _shownTemplate = rowTemplate;
        _shownCallback = onClick;
        rowTemplate.SetClickCallback(onClick);
        if (Engine::Transform* visuals = _rows->VisualParent.Get()) {
            for (LevelListItem* row : visuals->GetGameObject().GetComponentsInChildren<LevelListItem>(true)) {
                row->SetClickCallback(onClick);
            }
        }
    }
    const std::int32_t first = std::max(1, last - MaxRows + 1);
    if (first == _first && last == _last) {
        return;
    }
    if (last < _last || first > _last) {
        // Not the same levels grown: another player, or a jump past all that was listed.
        std::vector<std::int32_t> levels(static_cast<std::size_t>(std::max(last - first + 1, 0)));
        std::iota(levels.begin(), levels.end(), first);
        _rows->SetInstances(std::move(levels), true);
    } else {
        for (std::int32_t level = _first; level < first; ++level) {
            _rows->RemoveInstance(level);
        }
        for (std::int32_t level = _last + 1; level <= last; ++level) {
            _rows->AddInstance(level);
        }
    }
    _first = first;
    _last = last;
}

void LevelList::LateUpdate()
{
    Engine::Transform* visuals = _rows ? _rows->VisualParent.Get() : nullptr;
    if (visuals == nullptr) {
        return;
    }
    // Visited in place, not gathered into a list: this runs every frame the main screen shows.
    visuals->GetGameObject().ForEachComponentInChildren<LevelListItem>([this](LevelListItem& row) {
        Engine::Image* image = row.GetGameObject().GetComponent<Engine::Image>();
        const auto& wanted = row.Level() == _last ? NextLevelSprite : ClearedLevelSprite;
        if (image != nullptr && wanted && image->GetSprite() != wanted) {
            image->SetSprite(wanted);
        }
    });
}
