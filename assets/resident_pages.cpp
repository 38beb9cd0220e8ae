/*
 * Reads through volatile, so the compiler keeps loads whose values go unused.
 */
#include "assets/resident_pages.h"

namespace assets {

void bringPagesIn(const void* data, qsizetype size) {
    const qsizetype page = pageSize();
    const auto* bytes = static_cast<const volatile char*>(data);
    for (qsizetype offset = 0; offset < size; offset += page)
        static_cast<void>(bytes[offset]);
    // Data starting mid-page can end one page past the loop's last read.
    if (size > 0)
        static_cast<void>(bytes[size - 1]);
}

} // namespace assets
