#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Text;
}

// A row of a level list: it shows its level and, when clicked (its button is bound to OnClick in the
// scene set-up), tells its callback which level it stands for.
class LevelListItem final : public Engine::Behaviour {
public:
    using Callback = std::function<void(std::int32_t level)>;

    // Scene set-up.
    Engine::Ref<Engine::Text> LevelText;

    LevelListItem() = default;
    // Out of line: the handles' types are complete only there.
    LevelListItem(const LevelListItem& other);

    [[nodiscard]] std::int32_t Level() const noexcept { return _level; }
    void SetLevel(std::int32_t value);
    void SetClickCallback(Callback callback) { _callback = std::move(callback); }
    void OnClick();

private:
    std::int32_t _level = 0;
    Callback _callback;
};
