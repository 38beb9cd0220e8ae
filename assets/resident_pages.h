#pragma once

#include <QtGlobal>

// The program's read-only data in the process's memory, page by page. How a
// page is given back or brought in is the system's own (resident_pages_*.cpp).

namespace assets {

// The whole pages of these bytes leave the process's resident memory; they
// stay in the system's file cache and come back unchanged when read again.
// Only for the program's own read-only data, never written: memory of the
// process's own would come back zeroed. Where the system offers no such
// call for the program's mapped data, the pages stay.
void releaseResidentPages(const void* data, qsizetype size);

// Maps pages of the program's data into the process ahead of their first
// use, one read a page: a window drawn later does not stop at each of them
// for the system to read it in.
void bringPagesIn(const void* data, qsizetype size);

// The bytes of a page of memory.
qsizetype pageSize();

} // namespace assets
