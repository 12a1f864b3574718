#pragma once

#include "engine/render/Font.h"

namespace Engine {

// The interface's fonts, opened once per style and pixel size and kept for the program's life (a
// game uses a handful). Throws std::runtime_error when the font files are missing.
namespace FontCache {

[[nodiscard]] const Font& Get(bool bold, bool italic, int pixelSize);

} // namespace FontCache

} // namespace Engine
