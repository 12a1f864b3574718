#pragma once

namespace Engine {

// Which way a scroll axis runs, as scroll bars name it; pagers built on a scroll view take it too.
enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

} // namespace Engine
