#pragma once

// With BENCH_STARTUP_PHASES=1 a start-up benchmark writes to standard error
// when each of its steps ended, in milliseconds after main was entered, and
// the resident memory then: "phase NAME MS" and "phase NAME_rss_MB MB".

namespace bench {

// Call first thing in main: marks the start and reports the CPU time the
// process took before main (loading and relocating the shared libraries,
// static initialisers) as the phase "cpu_before_main".
void startPhases();

void phase(const char* name);

} // namespace bench
