#pragma once

// With BENCH_STARTUP_PHASES=1 a start-up benchmark writes to standard error
// when each of its steps ended, in milliseconds after main was entered, and
// the resident memory, the processor time of all threads and the page faults
// taken by then: "phase NAME MS", "phase NAME_rss_MB MB", "phase NAME_cpu_ms
// MS" and "phase NAME_faults COUNT". Wall time alone cannot tell work from
// waiting for the X server; page faults cost about 9 us each on the project's
// virtual machine.

namespace bench {

// Call first thing in main: marks the start and reports the CPU time the
// process took before main (loading and relocating the shared libraries,
// static initialisers) as the phase "cpu_before_main".
void startPhases();

void phase(const char* name);

} // namespace bench
