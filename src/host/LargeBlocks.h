#pragma once

namespace Host {

// glibc gives a block of 128 KiB or more a mapping of its own, which goes back to the system when the
// block is freed; but each such free raises that threshold to the freed block's size, so from then on
// blocks of a few MiB (a panel's picture, SDL's scratch surfaces, a decoded sound) come from the heap,
// which keeps the memory after they are freed because it shrinks only from its top. A window's peak
// memory then grows with every screen that comes and goes. Fixing the threshold keeps large blocks in
// mappings of their own for the whole run. Elsewhere than glibc this does nothing.
void KeepLargeBlocksInTheirOwnMappings() noexcept;

} // namespace Host
