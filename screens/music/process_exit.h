#pragma once

namespace music {

// Ends the process with `status` once the program's own objects are gone,
// without the libraries' exit-time teardown.
//
// Qt 6.4's PulseAudio engine is a library-wide object destroyed at exit. It
// disconnects from the sound server without holding its main-loop lock while
// the loop's thread still runs, and now and then libpulse aborts on the
// half-updated loop ("io_events_please_scan == 0"). The game saves nothing,
// so skipping that teardown loses nothing: the kernel closes the connection
// to the sound server, and the server drops the stream.
[[noreturn]] void exitSkippingLibraryTeardown(int status);

} // namespace music
