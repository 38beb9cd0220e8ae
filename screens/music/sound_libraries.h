#pragma once

// The sound libraries' headers give only the types of their functions: the
// program does not link the libraries. They are opened when the music is
// first needed, so a game that is never started, or started without a music
// file, neither loads nor needs them.
#include <pulse/pulseaudio.h>
#include <sndfile.h>

namespace music {

// The libsndfile functions the music file is read with.
struct SndfileFunctions {
    decltype(&::sf_open_fd) sf_open_fd;
    decltype(&::sf_close) sf_close;
    decltype(&::sf_command) sf_command;
    decltype(&::sf_readf_short) sf_readf_short;
    decltype(&::sf_readf_float) sf_readf_float;
    decltype(&::sf_seek) sf_seek;
};

// The libpulse functions the music is played with: a threaded main loop, a
// connection to the sound server and one playback stream.
struct PulseFunctions {
    decltype(&::pa_threaded_mainloop_new) pa_threaded_mainloop_new;
    decltype(&::pa_threaded_mainloop_free) pa_threaded_mainloop_free;
    decltype(&::pa_threaded_mainloop_start) pa_threaded_mainloop_start;
    decltype(&::pa_threaded_mainloop_stop) pa_threaded_mainloop_stop;
    decltype(&::pa_threaded_mainloop_lock) pa_threaded_mainloop_lock;
    decltype(&::pa_threaded_mainloop_unlock) pa_threaded_mainloop_unlock;
    decltype(&::pa_threaded_mainloop_get_api) pa_threaded_mainloop_get_api;
    decltype(&::pa_context_new) pa_context_new;
    decltype(&::pa_context_set_state_callback) pa_context_set_state_callback;
    decltype(&::pa_context_connect) pa_context_connect;
    decltype(&::pa_context_get_state) pa_context_get_state;
    decltype(&::pa_context_disconnect) pa_context_disconnect;
    decltype(&::pa_context_unref) pa_context_unref;
    decltype(&::pa_channel_map_init_extend) pa_channel_map_init_extend;
    decltype(&::pa_stream_new) pa_stream_new;
    decltype(&::pa_stream_set_state_callback) pa_stream_set_state_callback;
    decltype(&::pa_stream_set_write_callback) pa_stream_set_write_callback;
    decltype(&::pa_stream_connect_playback) pa_stream_connect_playback;
    decltype(&::pa_stream_get_state) pa_stream_get_state;
    decltype(&::pa_stream_begin_write) pa_stream_begin_write;
    decltype(&::pa_stream_cancel_write) pa_stream_cancel_write;
    decltype(&::pa_stream_write) pa_stream_write;
    decltype(&::pa_stream_disconnect) pa_stream_disconnect;
    decltype(&::pa_stream_unref) pa_stream_unref;
};

// Each library is opened on the first call and stays loaded until the
// process ends. Nothing is returned where the library, or one of the
// functions, is missing: the game is then silent.
const SndfileFunctions* sndfile();
const PulseFunctions* pulse();

} // namespace music
