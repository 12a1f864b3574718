#include "host/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool OwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool OwnAllocator = true;
#else
constexpr bool OwnAllocator = false;
#endif
#else
constexpr bool OwnAllocator = false;
#endif

// Where the blocks are kept, so that the compiler cannot leave out allocations nobody reads.
void* volatile held = nullptr;

// A large block freed must not move later, smaller large blocks into the heap, where their memory
// would stay resident after they are freed in turn.
TEST(LargeBlocks, StayInMappingsOfTheirOwnAfterALargerOneWasFreed)
{
#if defined(__GLIBC__)
    if (OwnAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator has no mappings threshold";
    }
    Host::KeepLargeBlocksInTheirOwnMappings();
    constexpr std::size_t Picture = 4U * 1024U * 1024U;
    held = std::malloc(Picture);
    ASSERT_NE(held, nullptr);
    std::free(held);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    held = std::malloc(Picture / 2);
    ASSERT_NE(held, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + Picture / 2) << "the block came from the heap";
    std::free(held);
#else
    GTEST_SKIP() << "only glibc moves its threshold";
#endif
}

} // namespace
