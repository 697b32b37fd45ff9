#include "platform/core/memory/HeapKeeping.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedHeapForReuse() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // A fixed mapping threshold also stops the library's own adjustment, which would lower
        // the trim threshold again; blocks above it still come straight from the system.
        constexpr int kKept = 64 << 20;
        constexpr int kMapped = 32 << 20;
        mallopt(M_TRIM_THRESHOLD, kKept);
        mallopt(M_MMAP_THRESHOLD, kMapped);
#endif
    });
}

} // namespace platform
