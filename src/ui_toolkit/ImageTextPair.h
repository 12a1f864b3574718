#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string_view>

namespace Utils {

// An icon and its label that show one thing together (a price with its coin).
struct ImageTextPair final {
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> Text;

    // Both must be there; a missing one throws Engine::MissingReferenceException. The sprite is set only
    // when it differs, the text always.
    void Set(const std::shared_ptr<Engine::Sprite>& sprite, std::string_view text) const;
    // As Set, skipping whichever of the two is missing.
    void TrySet(const std::shared_ptr<Engine::Sprite>& sprite, std::string_view text) const;
    void SetActive(bool value) const;
};

} // namespace Utils
