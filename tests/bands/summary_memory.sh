#!/usr/bin/env bash
# --summary in flat memory: on a million-frequency two-port sweep of noise (a band every
# few samples, the worst case) and on a smooth one (a few wide bands), each of the table,
# --csv and --json must peak under 32 MiB. Needs /usr/bin/time (Debian package time).
# Usage: summary_memory.sh KOBERLIN_CLI [FREQUENCIES]
set -euo pipefail
cli=${1:?usage: summary_memory.sh KOBERLIN_CLI [FREQUENCIES]}
frequencies=${2:-1000000}
limit_kb=$((32 * 1024))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time" >&2; exit 77; }

# The noise is the throughput bench's sweep; the smooth sweep's |S11| swings slowly.
awk -v n="$frequencies" 'BEGIN { srand(1)
  printf "# MHz S RI R 50\n"
  for (i = 1; i <= n; i++) {
    printf "%.6f", 100 + i * 0.01
    for (k = 0; k < 4; k++) {
      m = rand() * (k == 0 || k == 3 ? 0.95 : 2); a = rand() * 360 - 180
      printf " %.9g %.9g", m * cos(a / 57.29577951), m * sin(a / 57.29577951)
    }
    printf "\n" } }' > "$work/noise.s2p"
awk -v n="$frequencies" 'BEGIN { printf "# MHz S MA R 50\n"
  for (i = 1; i <= n; i++) { f = 100 + i * 0.01; m = 0.5 + 0.45 * sin(f / 300)
    printf "%.6f %.9g 10 0.1 0 0.1 0 %.9g -20\n", f, m, 0.9 - m } }' > "$work/smooth.s2p"

status=0
for sweep in noise smooth; do
  for form in "" --csv --json; do
    /usr/bin/time -f '%M' -o "$work/kb" ${KOBERLIN_CLI_LAUNCHER:-} "$cli" \
      --touchstone "$work/$sweep.s2p" --summary $form > "$work/out"
    kb=$(cat "$work/kb")
    echo "$sweep ${form:-table}: peak $kb kB, $(wc -l < "$work/out") lines"
    if ((kb >= limit_kb)); then
      echo "  over $limit_kb kB" >&2
      status=1
    fi
  done
done
exit $status
