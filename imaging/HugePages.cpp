/*
 * Rounds a block inward to 2 MiB boundaries and advises the kernel on that range alone.
 */
#include "HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(void* data, size_t bytes)
{
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    // Any block of 4 MiB holds a whole aligned huge page, wherever it starts.
    if (!data || bytes < 2 * kHugePage)
        return;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);  // advice only: a refusal changes nothing
}
