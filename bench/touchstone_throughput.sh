#!/usr/bin/env bash
# koberlin-cli --touchstone --tsv on a generated two-port file against --from gamma --tsv on
# as many typed reflection coefficients, per reflection converted, with the peak memory of
# each run; and against --from gamma --tsv --extras, which writes the same eight texts as
# a Touchstone row (--from gamma echoes the typed coefficient rather than writing it);
# and the same file's sweep matched at its middle frequency (--match, which reads the file
# twice and runs each reflection through the network).
# Usage: bench/touchstone_throughput.sh BUILD_DIR [FREQUENCIES [FORMAT [RUNS]]]
# FORMAT is RI (default), MA or DB. The four commands run in turn RUNS times (default 3)
# and each keeps its least CPU time, which other work on the machine can only add to.
# Needs /usr/bin/time (Debian package time).
set -euo pipefail
build=${1:?usage: touchstone_throughput.sh BUILD_DIR [FREQUENCIES [FORMAT [RUNS]]]}
frequencies=${2:-1000000}
format=${3:-RI}
runs=${4:-3}
cli="$build/cli/koberlin-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A sweep as an analyser writes it: two reflections of less than 1 and two transmissions
# per frequency, nine significant digits; and the same count of reflections typed.
awk -v n="$frequencies" -v fmt="$format" 'BEGIN { srand(1)
  printf "! generated two-port sweep\n# MHz S %s R 50\n", fmt
  for (i = 1; i <= n; i++) {
    printf "%.6f", 100 + i * 0.01
    for (k = 0; k < 4; k++) {
      m = rand() * (k == 0 || k == 3 ? 0.95 : 2); a = rand() * 360 - 180
      if (fmt == "RI") printf " %.9g %.9g", m * cos(a / 57.29577951), m * sin(a / 57.29577951)
      else if (fmt == "MA") printf " %.9g %.9g", m, a
      else printf " %.9g %.9g", 20 * log(m + 1e-9) / log(10), a
    }
    printf "\n" } }' > "$work/sweep.s2p"
awk -v n="$((2 * frequencies))" 'BEGIN { srand(2); for (i = 0; i < n; i++) {
  re = rand() * 1.3 - 0.65; im = rand() * 1.3 - 0.65
  printf "%.9g %s j%.9g\n", re, (im < 0 ? "-" : "+"), (im < 0 ? -im : im) } }' > "$work/gammas.txt"

# CPU seconds (user + system) and peak resident memory in kB of "$@" < $1 > /dev/null,
# appended to the file $2.
measure() {
  local input=$1 record=$2
  shift 2
  /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" < "$input" > /dev/null || true
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$work/time" >> "$record"
}

for ((run = 0; run < runs; run++)); do
  measure /dev/null "$work/ts" "$cli" --touchstone "$work/sweep.s2p" --tsv
  measure "$work/gammas.txt" "$work/gamma" "$cli" --from gamma --tsv
  measure "$work/gammas.txt" "$work/extras" "$cli" --from gamma --tsv --extras
  measure /dev/null "$work/match" "$cli" --touchstone "$work/sweep.s2p" --tsv \
    --match "$(awk -v n="$frequencies" 'BEGIN { printf "%.6fM", 100 + n * 0.005 }')"
done
# The least CPU time of a command's runs, and the most memory.
least() {
  sort -n "$1" | awk 'NR == 1 { cpu = $1 } $2 > kb { kb = $2 } END { print cpu, kb }'
}
read -r ts_cpu ts_kb < <(least "$work/ts")
read -r gamma_cpu gamma_kb < <(least "$work/gamma")
read -r extras_cpu extras_kb < <(least "$work/extras")
read -r match_cpu match_kb < <(least "$work/match")
reflections=$((2 * frequencies))
awk -v n="$reflections" -v f="$frequencies" -v runs="$runs" -v fmt="$format" \
    -v ts="$ts_cpu" -v tk="$ts_kb" \
    -v g="$gamma_cpu" -v gk="$gamma_kb" -v e="$extras_cpu" -v ek="$extras_kb" \
    -v m="$match_cpu" -v mk="$match_kb" 'BEGIN {
  printf "two-port %s file:        %d frequencies, %d reflections, least of %d runs\n", fmt, f, n, runs
  printf "--touchstone --tsv:      %.3f s CPU, %.0f ns per reflection, peak %d kB\n", ts, ts / n * 1e9, tk
  printf "--from gamma --tsv:      %.3f s CPU, %.0f ns per line, peak %d kB\n", g, g / n * 1e9, gk
  printf "  ... --extras:           %.3f s CPU, %.0f ns per line, peak %d kB\n", e, e / n * 1e9, ek
  printf "--match --tsv:           %.3f s CPU, %.0f ns per reflection, peak %d kB\n", m, m / n * 1e9, mk
  printf "time ratio:              %.2f (%.2f against --extras)\n", ts / g, ts / e
  printf "matched sweep:           %.2f times the time of --touchstone --tsv\n", m / ts }'
