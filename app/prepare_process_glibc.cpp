#include "app/startup.h"

#include <malloc.h>

namespace startup {

void prepareProcess() {
    // Pictures are decoded into buffers of megabytes that are freed once
    // drawn copies exist. A fixed threshold keeps every such buffer in a
    // mapping of its own, given back to the system when freed; glibc's
    // sliding threshold would move later ones into the heap, where freed
    // pixels stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

} // namespace startup
