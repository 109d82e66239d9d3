#include "common/LargeMemory.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr size_t HugePage = size_t(2) << 20;

} // namespace

void AdviseHugePages([[maybe_unused]] void *data, [[maybe_unused]] size_t size)
{
#ifdef Q_OS_LINUX
    constexpr quintptr Page = 4096;
    const auto begin = (reinterpret_cast<quintptr>(data) + Page - 1) & ~(Page - 1);
    const auto end = (reinterpret_cast<quintptr>(data) + size) & ~(Page - 1);
    // A range smaller than a huge page cannot get one; spare the call.
    if (end > begin && end - begin >= HugePage)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void *AllocateLarge(size_t bytes)
{
#ifdef Q_OS_LINUX
    // Below a few huge pages the rounding would waste more than the faults cost.
    if (bytes >= 4 * HugePage && bytes <= std::numeric_limits<size_t>::max() - HugePage) {
        const size_t rounded = (bytes + HugePage - 1) & ~(HugePage - 1);
        void *p = std::aligned_alloc(HugePage, rounded);
        if (p)
            AdviseHugePages(p, rounded);
        return p;
    }
#endif
    return std::malloc(bytes == 0 ? 1 : bytes);
}
