#include "assets/resident_pages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace assets {

qsizetype pageSize() {
    return static_cast<qsizetype>(sysconf(_SC_PAGESIZE));
}

void releaseResidentPages(const void* data, qsizetype size) {
    const auto page = static_cast<std::uintptr_t>(pageSize());
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t skipped = (page - first % page) % page; // to the first whole page
    const std::uintptr_t whole = (static_cast<std::uintptr_t>(size) - skipped) / page * page;
    if (static_cast<std::uintptr_t>(size) <= skipped || whole == 0)
        return;
    // madvise takes a writable pointer; it does not write through it.
    void* begin = const_cast<char*>(static_cast<const char*>(data)) + skipped;
    madvise(begin, whole, MADV_DONTNEED);
}

} // namespace assets
