#include "assets/resident_pages.h"

#include <windows.h>

namespace assets {

qsizetype pageSize() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return static_cast<qsizetype>(system.dwPageSize);
}

// Windows has no call that drops a program's mapped pages from the process's
// memory alone: they stay until the system needs the room.
void releaseResidentPages(const void*, qsizetype) {}

} // namespace assets
