/*
 * A row remembers the last level it was given, 0 until then, and hands it to its callback when
 * clicked.
 */
#include "screens/LevelListItem.h"

#include "engine/ui/Text.h"

#include <string>

LevelListItem::LevelListItem(const LevelListItem& other) = default;

void LevelListItem::SetLevel(std::int32_t value)
{
    _level = value;
    if (Engine::Text* text = LevelText.Get()) {
        text->SetText(std::to_string(value));
    }
}

void LevelListItem::OnClick()
{
    if (_callback) {
        _callback(_level);
    }
}
