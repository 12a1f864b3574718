#include "host/LargeBlocks.h"

#include <cstdlib> // says whether this is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Host {

namespace {

// glibc's own starting threshold.
constexpr int LargeBlockBytes = 128 * 1024;

} // namespace

void KeepLargeBlocksInTheirOwnMappings() noexcept
{
#if defined(__GLIBC__)
    // Setting the thresholds at all is what stops glibc from moving them. Free memory at the heap's top
    // beyond a large block's size goes back too, which a moved threshold would also have raised.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, LargeBlockBytes);
#endif
}

} // namespace Host
