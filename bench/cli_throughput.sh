#!/usr/bin/env bash
# koberlin-cli --tsv against the plain double-precision baseline on the same generated file
# of impedances. Usage: bench/cli_throughput.sh BUILD_DIR [LINES], where BUILD_DIR was
# configured with -DKOBERLIN_BENCH=ON (the baseline is a benchmark target).
set -euo pipefail
build=${1:?usage: cli_throughput.sh BUILD_DIR [LINES]}
lines=${2:-1000000}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
# Varied impedances in both signs, as a column from a measurement would be.
awk -v n="$lines" 'BEGIN { srand(1); for (i = 0; i < n; i++)
  printf "%.3f %s j%.3f\n", rand() * 200, (rand() < 0.5 ? "-" : "+"), rand() * 150 }' > "$input"

# CPU seconds (user + system) of "$@" < input > /dev/null: steadier than the wall clock
# on a machine that is busy with other work.
seconds() {
  local TIMEFORMAT='%U %S' t
  t=$( { time "$@" < "$input" > /dev/null; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, p, " "); print p[1] + p[2] }'
}

ours=$(seconds "$build/cli/koberlin-cli" --from z --tsv)
base=$(seconds "$build/bench/baseline_converter")
awk -v n="$lines" -v ours="$ours" -v base="$base" 'BEGIN {
  printf "lines:              %d\n", n
  printf "koberlin-cli --tsv: %.3f s CPU, %.0f lines/s\n", ours, n / ours
  printf "baseline (double):  %.3f s CPU, %.0f lines/s\n", base, n / base
  printf "time ratio:         %.2f\n", ours / base }'
