# shellcheck shell=bash
# Sourced by tools/check.sh and tools/check-arm.sh: "timed LABEL NAME COMMAND..." runs one step
# and prints its wall time and the processor time of the children it started. On a machine
# shared with other work the processor time says more about a step's cost than the wall time.

step_times_file=$(mktemp /tmp/mirelunda-step-times.XXXXXX)
trap 'rm -f "$step_times_file"' EXIT

# The processor time of the finished children, in seconds, into cpu. "times" must run in this
# shell, not in a pipe or a command substitution, where it would see other children.
children_cpu() {
  times >"$step_times_file"
  cpu=$(awk 'NR == 2 { split($0, t, /[ms ]+/); print t[1] * 60 + t[2] + t[3] * 60 + t[4] }' \
    "$step_times_file")
}

timed() { # timed LABEL NAME COMMAND...
  local label=$1 name=$2 start=$SECONDS cpu_before
  shift 2
  children_cpu
  cpu_before=$cpu
  echo "== $label: $name"
  "$@"
  children_cpu
  echo "-- $label: $name took $((SECONDS - start)) s, $(awk -v a="$cpu_before" -v b="$cpu" \
    'BEGIN { printf "%.0f", b - a }') s of processor time"
}
