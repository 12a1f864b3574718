#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "ui_toolkit/ILayoutElementInitiator.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Text;
}

// A row of a level list: it shows its level and, when clicked (its button is bound to OnClick in the
// scene set-up), tells its callback which level it stands for. In an animated list its item is the level.
class LevelListItem final : public Engine::Behaviour,
                            public Utils::LayoutAnimator::ILayoutElementInitiator<std::int32_t> {
public:
    // Comparable, so a list shown again with the same callback need not hand it out again.
    using Callback = Engine::Delegate<void(std::int32_t level)>;

    // Scene set-up.
    Engine::Ref<Engine::Text> LevelText;

    LevelListItem() = default;
    // Out of line: the handles' types are complete only there.
    LevelListItem(const LevelListItem& other);

    [[nodiscard]] std::int32_t Level() const noexcept { return _level; }
    void SetLevel(std::int32_t value);
    void Init(const std::int32_t& level) override { SetLevel(level); }
    void SetClickCallback(Callback callback) { _callback = std::move(callback); }
    void OnClick();

private:
    std::int32_t _level = 0;
    Callback _callback;
};
