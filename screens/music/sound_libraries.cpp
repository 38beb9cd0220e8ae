/*
 * Loads libsndfile and libpulse at run time and hands out tables of their functions, all or
 * nothing: a table exists only if every listed symbol was found. The first call to an accessor
 * opens its library and fills the table; later calls return the same result, so callers need only
 * test the pointer for null.
 */
#include "screens/music/sound_libraries.h"

#include <dlfcn.h>

#include <optional>

namespace music {

namespace {

// The cast takes its type from the table member, which the header declares from the library's own
// prototype. A missing symbol leaves the member null and ends the && chain of the caller.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The member has the library function's own name, so the two cannot differ.
#define MIRELUNDA_RESOLVE(function) resolve(library, #function, table.function)

// The versioned names are the ones the run-time packages install; the bare
// names come only with the development packages.
void* openLibrary(const char* soname) {
    // RTLD_NOW binds every symbol at once, so an unmet dependency fails here and not in the middle
    // of a later call. RTLD_LOCAL keeps the library's symbols from resolving references in
    // libraries loaded afterwards.
    return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

std::optional<SndfileFunctions> loadSndfile() {
    void* library = openLibrary("libsndfile.so.1");
    if (library == nullptr)
        return std::nullopt;
    SndfileFunctions table{};
    // On success the handle is deliberately left open: closing it could unmap the code the table
    // points to.
    if (MIRELUNDA_RESOLVE(sf_open_fd) && MIRELUNDA_RESOLVE(sf_close) &&
        MIRELUNDA_RESOLVE(sf_command) && MIRELUNDA_RESOLVE(sf_readf_short) &&
        MIRELUNDA_RESOLVE(sf_readf_float) && MIRELUNDA_RESOLVE(sf_seek))
        return table;
    ::dlclose(library);
    return std::nullopt;
}

std::optional<PulseFunctions> loadPulse() {
    void* library = openLibrary("libpulse.so.0");
    if (library == nullptr)
        return std::nullopt;
    PulseFunctions table{};
    // A function added to PulseFunctions must be resolved here too, or its pointer stays null in a
    // table that is reported as complete.
    if (MIRELUNDA_RESOLVE(pa_threaded_mainloop_new) &&
        MIRELUNDA_RESOLVE(pa_threaded_mainloop_free) &&
        MIRELUNDA_RESOLVE(pa_threaded_mainloop_start) &&
        MIRELUNDA_RESOLVE(pa_threaded_mainloop_stop) &&
        MIRELUNDA_RESOLVE(pa_threaded_mainloop_lock) &&
        MIRELUNDA_RESOLVE(pa_threaded_mainloop_unlock) &&
        MIRELUNDA_RESOLVE(pa_threaded_mainloop_get_api) && MIRELUNDA_RESOLVE(pa_context_new) &&
        MIRELUNDA_RESOLVE(pa_context_set_state_callback) && MIRELUNDA_RESOLVE(pa_context_connect) &&
        MIRELUNDA_RESOLVE(pa_context_get_state) && MIRELUNDA_RESOLVE(pa_context_disconnect) &&
        MIRELUNDA_RESOLVE(pa_context_unref) && MIRELUNDA_RESOLVE(pa_channel_map_init_extend) &&
        MIRELUNDA_RESOLVE(pa_stream_new) && MIRELUNDA_RESOLVE(pa_stream_set_state_callback) &&
        MIRELUNDA_RESOLVE(pa_stream_set_write_callback) &&
        MIRELUNDA_RESOLVE(pa_stream_connect_playback) && MIRELUNDA_RESOLVE(pa_stream_get_state) &&
        MIRELUNDA_RESOLVE(pa_stream_begin_write) && MIRELUNDA_RESOLVE(pa_stream_cancel_write) &&
        MIRELUNDA_RESOLVE(pa_stream_write) && MIRELUNDA_RESOLVE(pa_stream_disconnect) &&
        MIRELUNDA_RESOLVE(pa_stream_unref))
        return table;
    ::dlclose(library);
    return std::nullopt;
}

#undef MIRELUNDA_RESOLVE

} // namespace

const SndfileFunctions* sndfile() {
    // The static is initialised once, even with several threads calling. A failure is kept as
    // well: a library installed later is not noticed until the program restarts.
    static const std::optional<SndfileFunctions> functions = loadSndfile();
    return functions ? &*functions : nullptr;
}

const PulseFunctions* pulse() {
    static const std::optional<PulseFunctions> functions = loadPulse();
    return functions ? &*functions : nullptr;
}

} // namespace music
