#include "screens/music/process_exit.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace music {

void exitSkippingLibraryTeardown(int status) {
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check normally runs at exit, which _Exit skips.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace music
