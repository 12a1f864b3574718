#pragma once

#include "screens/LevelListItem.h"

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "ui_toolkit/LayoutAnimatorPooled.h"

#include <cstdint>
#include <memory>

// The main screen's level list: a row for every level the player has cleared and one for the next, in a
// scroll view. It sits on the scroll view's content, whose layout group arranges the rows' placeholders;
// the rows come and go through a pooled layout animator, so the row of a newly cleared level fades in
// and the others glide over when the screen shows again, and a long list keeps rows only for what is in
// view.
class LevelList final : public Engine::Behaviour {
public:
    // Items are levels as the player counts them, from 1.
    using Rows = Utils::LayoutAnimator::LayoutAnimatorPooled<LevelListItem, std::int32_t>;
    // Rows a little outside the viewport keep their visuals, so a short drag shows no empty place.
    static constexpr float CullTolerance = 120.0F;
    // The most recent levels only: a record of a very high level (edited by hand, say) must not make the
    // screen lay out a placeholder for every one of them.
    static constexpr std::int32_t MaxRows = 500;

    // Scene set-up: the row's picture for the level to play next, and for those cleared (the template's
    // own when absent).
    std::shared_ptr<Engine::Sprite> NextLevelSprite;
    std::shared_ptr<Engine::Sprite> ClearedLevelSprite;

    LevelList() = default;
    // A copy makes a list of its own when it is first shown.
    LevelList(const LevelList& other)
        : Behaviour(other), NextLevelSprite(other.NextLevelSprite), ClearedLevelSprite(other.ClearedLevelSprite)
    {
    }
    ~LevelList() override;

    // Rows for levels 1 … `last` (the last MaxRows of them) made from `rowTemplate`; rows already there
    // stay, new ones fade in. A click on a row calls `onClick` with the row's level.
    void Show(LevelListItem& rowTemplate, std::int32_t last, const LevelListItem::Callback& onClick);

    // The levels listed: First() … Last(), none while Last() is 0.
    [[nodiscard]] std::int32_t First() const noexcept { return _first; }
    [[nodiscard]] std::int32_t Last() const noexcept { return _last; }
    [[nodiscard]] const Rows* GetRows() const noexcept { return _rows.get(); }

    // Rows are bound to levels as they come into view; the one of the next level looks apart.
    void LateUpdate() override;
    void OnDestroy() override { _rows.reset(); }

private:
    std::unique_ptr<Rows> _rows;
    // What the rows were last given: the same again changes nothing.
    Engine::Ref<LevelListItem> _shownTemplate;
    LevelListItem::Callback _shownCallback;
    std::int32_t _first = 1;
    std::int32_t _last = 0;
};
