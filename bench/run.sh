#!/usr/bin/env bash
# Runs every benchmark of the game and prints each figure against its budget.
#
# Usage: bench/run.sh
#   BENCH_STARTUP_RUNS  start-ups of each program        (default 40)
#   BENCH_DAMAGE_RUNS   start-ups seen from outside      (default 21)
#   BENCH_PAINT_ROUNDS  repaints of each kind            (default 3000)
#   BENCH_ROUNDS        60 s rounds of each kind         (default 3)
#                       (the game silent, the game with its music, the
#                       reference window alone, the window that asks for
#                       the round's repaints and draws nothing, then the
#                       timing build beside the reference window)
#   BENCH_CLICK_RUNS    "STARTEN" clicks at each delay   (default 20)
# Not part of the test command. Installs the tools it needs, configures and
# builds the game and the benchmarks into build-bench/ (the "bench" preset of
# CMakePresets.json: Release, -j2), then measures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
startup_runs=${BENCH_STARTUP_RUNS:-40}
damage_runs=${BENCH_DAMAGE_RUNS:-21}
paint_rounds=${BENCH_PAINT_ROUNDS:-3000}
rounds=${BENCH_ROUNDS:-3}
click_runs=${BENCH_CLICK_RUNS:-20}

install_tools() {
  # The game's own build and test packages, then what only the benchmarks
  # use: procps for the load figure, linux-perf and valgrind for finding
  # the cause when a budget is missed.
  "$root/tools/setup.sh"
  "$root/tools/setup.sh" procps linux-perf valgrind
}

# The fonts a school's desktop typically has: thousands of faces of the Noto
# families and a few others. Installed for the start-up's second run, and
# left installed: the machine's fonts are then this set from the next run on.
desktop_fonts=(fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu fonts-freefont-ttf)

# The preset names the folder, the settings and the programs to build.
build_all() {
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)
}

machine() {
  echo "machine: $(nproc) cores, $(awk -F': ' '/model name/{print $2; exit}' /proc/cpuinfo)," \
    "$(awk '/MemTotal/{printf "%.1f GB", $2 / 1048576}' /proc/meminfo)"
  echo "load at $1: $(uptime | sed 's/.*load average: //')"
}

# Median, min and max of one field over the lines of one kind.
spread() {
  awk -v kind="$1" -v field="$2" '
    $1 == "round" && $2 == kind || $1 == "timing" {
      for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == field) print kv[2] }
    }' "$3" | sort -g | awk -v field="$2" '
    { v[++n] = $1 }
    END {
      if (n == 0) { print field " no figures"; exit }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      printf "%s median=%s min=%s max=%s n=%d\n", field, m, v[1], v[n], n
    }'
}

install_tools
build_all
xvfb=$root/tests/support/with-xvfb.sh
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$build/bench-runtime}
if [[ ! -d $XDG_RUNTIME_DIR ]]; then
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi
machine start

# Benchmark 1 on the fonts the machine has now.
startup() {
  echo "== 1. start-up with $(fc-list | wc -l) installed fonts ($1)"
  echo "-- exec to the first painted title screen, stamped by the program (Xvfb)"
  "$xvfb" "$build/bench/bench_startup_driver" "$startup_runs" \
    "reference=$build/bench/bench_reference_window" "game=$build/bench/bench_startup_game"
  echo "-- exec to the first drawing into the title window, seen by the X server (DAMAGE):"
  echo "   what the player sees; the real game, alternated with the reference"
  "$xvfb" "$build/bench/bench_first_damage" "$damage_runs" 1084x762 \
    "reference=$build/bench/bench_reference_window" "game=$build/mirelunda"
  echo "-- where the start-up goes, median of 10 (ms after main was entered;"
  echo "   _cpu_ms and _faults: processor time and page faults by then;"
  echo "   cpu_before_main: CPU time spent loading the libraries before main)"
  for program in bench_reference_window bench_startup_game; do
    echo "$program:"
    # shellcheck disable=SC2016 # the inner shell expands these
    "$xvfb" bash -c 'for _ in $(seq 10); do BENCH_STARTUP_PHASES=1 "$0" >/dev/null; done' \
      "$build/bench/$program" 2>&1 | awk '$1 == "phase" {print $2, $3}' |
      sort -k1,1 -k2,2g | awk '{v[$1, ++n[$1]] = $2; if (!($1 in seen)) { seen[$1]; order[++k] = $1 } }
        END { for (i = 1; i <= k; ++i) { p = order[i]; c = n[p]
          printf "phase %s median=%s\n", p, c % 2 ? v[p, (c + 1) / 2] : (v[p, c / 2] + v[p, c / 2 + 1]) / 2 } }'
  done
}

# The median of one program's figure seen from outside, from a run's output.
outside_median() {
  awk -v label="first_damage $1_ms" '$1 " " $2 == label { sub("median=", "", $3); print $3 }' "$2"
}

own_fonts=$(mktemp /tmp/mirelunda-bench-fonts.XXXXXX)
desktop=$(mktemp /tmp/mirelunda-bench-fonts.XXXXXX)
trap 'rm -f "$own_fonts" "$desktop"' EXIT
startup "the machine's own" | tee "$own_fonts"
"$root/tools/setup.sh" "${desktop_fonts[@]}"
startup "with a desktop's font set: ${desktop_fonts[*]}" | tee "$desktop"
awk -v g0="$(outside_median game "$own_fonts")" -v g1="$(outside_median game "$desktop")" \
  -v r0="$(outside_median reference "$own_fonts")" -v r1="$(outside_median reference "$desktop")" \
  'BEGIN { printf "first_damage desktop_fonts_extra_ms game=%.1f reference=%.1f difference=%.1f budget<=2\n",
                  g1 - g0, r1 - r0, (g1 - g0) - (r1 - r0) }'
echo "budgets: game/reference <= 1.3 from outside on both font sets; the desktop's font set"
echo "   costs the game at most 2 ms more than it costs the reference"

echo "== 6. the STARTEN click to the painted game screen (Xvfb), by the click's delay after"
echo "   the title's first paint: at once, before the game's pictures are prepared in idle"
echo "   time, and once they are"
for delay in 0 100 1000; do
  # shellcheck disable=SC2016 # the inner shell expands these
  "$xvfb" bash -c 'for _ in $(seq "$1"); do BENCH_CLICK_DELAY_MS=$2 "$0"; done' \
    "$build/bench/bench_start_click" "$click_runs" "$delay" | sort -g | awk -v delay="$delay" '
    { v[++n] = $1 }
    END { m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      printf "start_click delay_ms=%s median_ms=%.1f min=%.1f max=%.1f n=%d\n", delay, m, v[1], v[n], n }'
done

echo "== 2./3. a tick and a key step against a full repaint (offscreen, 1280 x 1024)"
# The screen of the other benchmarks: on Qt's default offscreen screen of
# 800 x 600 the game window would be scaled down to fit, and drawn through
# the painter's scaling, as no player with a common screen sees it.
paint_platform=offscreen:configfile=$root/tests/support/screen-1280x1024.json
QT_QPA_PLATFORM=$paint_platform "$build/bench/bench_paint" "$paint_rounds" 2> >(grep -v 'raise()' >&2)

# Instructions of one step, every thread, by callgrind: the difference
# between runs of 400 and 100 steps leaves out the start-up and the setting.
instructions() { # instructions STEP ROUNDS
  local out
  out=$(mktemp /tmp/mirelunda-bench-callgrind.XXXXXX)
  QT_QPA_PLATFORM=$paint_platform valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$build/bench/bench_paint" "$2" "$1" >/dev/null 2>&1
  awk '/^summary:|^totals:/ {print $2; exit}' "$out"
  rm -f "$out"
}
echo "-- the same in instructions (callgrind, bench_paint 400 and 100 of each step)"
tick_instructions=$(($(instructions tick 400) - $(instructions tick 100)))
full_instructions=$(($(instructions full 400) - $(instructions full 100)))
awk -v t="$tick_instructions" -v f="$full_instructions" 'BEGIN {
  printf "paint_instructions tick_pair=%.4fM full_repaint=%.4fM\n", t / 300e6, f / 300e6
  printf "paint_instructions tick_pair/full_repaint=%.3f budget<=0.15\n", t / f }'

echo "== 4./5. $rounds rounds of 60 s with a key every 200 ms (Xvfb)"
log=$(mktemp /tmp/mirelunda-bench-rounds.XXXXXX)
trap 'rm -f "$own_fonts" "$desktop" "$log"' EXIT
for ((i = 1; i <= rounds; ++i)); do
  # The real game alone for its CPU time and peak memory, and the reference
  # alone for its own: a program beside another takes more processor time
  # here (the reference took 650 to 750 ms beside the timing build, against
  # 190 to 230 ms alone). Then the timing build and the reference side by
  # side, each on its own X server, so that the reference's bare timer shows
  # how steady any timer can be on this machine at that moment; only its
  # timer's figures are kept from that run.
  {
    "$xvfb" "$root/bench/round.sh" game "$build/mirelunda"
    "$xvfb" "$root/tests/support/with-pulse.sh" "$root/bench/round.sh" music "$build/mirelunda"
    "$xvfb" "$root/bench/round.sh" reference "$build/bench/bench_reference_window" |
      grep '^round reference'
    "$xvfb" "$root/bench/round.sh" floor "$build/bench/bench_repainting_window"
  } >>"$log"
  "$xvfb" "$root/bench/round.sh" timing "$build/bench/bench_round_timing" >>"$log" &
  timing_run=$!
  "$xvfb" "$root/bench/round.sh" reference "$build/bench/bench_reference_window" |
    grep -v '^round reference' >>"$log"
  wait "$timing_run"
done
cat "$log"
echo "-- over $rounds rounds:"
for field in cpu_ms user_ms system_ms cpu_percent peak_MB; do
  for kind in game music reference floor; do
    echo "$kind $(spread "$kind" $field "$log")"
  done
done
median_of() { spread "$1" "$2" "$log" | sed 's/.*median=\([^ ]*\).*/\1/'; }
awk -v g="$(median_of game cpu_ms)" -v m="$(median_of music cpu_ms)" -v r="$(median_of reference cpu_ms)" \
  -v f="$(median_of floor cpu_ms)" \
  -v gp="$(median_of game peak_MB)" -v mp="$(median_of music peak_MB)" -v rp="$(median_of reference peak_MB)" 'BEGIN {
  printf "round cpu game/reference=%.2f budget<=2 (silent: no music file)\n", g / r
  printf "round cpu floor/reference=%.2f (the floor: an empty window asking for the same repaints at the same moments)\n", f / r
  printf "round cpu game/floor=%.2f\n", g / f
  printf "round cpu music_costs_ms=%d (the round with the music, game/reference=%.2f)\n", m - g, m / r
  printf "round peak game-reference=%.1fMB budget<=15; with the music %.1fMB\n", gp - rp, mp - rp }'
for field in timer1_ticks timer1_min_interval_ms timer1_max_interval_ms timer1_intervals_outside \
  timer2_ticks timer2_min_interval_ms timer2_max_interval_ms timer2_intervals_outside \
  round_clock_s reference_timer_min_interval_ms reference_timer_max_interval_ms \
  reference_timer_intervals_outside; do
  spread timing "$field" "$log"
done
echo "budgets: CPU <= 1 % of the round and, silent, <= 2 x the reference's;" \
  "peak <= reference peak + 15 MB;" \
  "ticks 300 +/- 1, intervals 200 +/- 5 ms, round clock 60.00 +/- 0.05 s"
machine end
