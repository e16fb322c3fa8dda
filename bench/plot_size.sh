#!/usr/bin/env bash
# The size and memory of koberlin-cli --plot on a generated two-port sweep: the peak
# resident memory of the run and the size of the SVG, linear and log frequency axes, each
# checked against its bound (32 MiB, 10 MB for a million frequencies). The reflections are
# random, the worst case for merging: every column has a least and a greatest value of
# its own. Usage: bench/plot_size.sh BUILD_DIR [FREQUENCIES]
# Needs /usr/bin/time (Debian package time) and rsvg-convert (librsvg2-bin), which must
# read the plot back.
set -euo pipefail
build=${1:?usage: plot_size.sh BUILD_DIR [FREQUENCIES]}
frequencies=${2:-1000000}
cli="$build/cli/koberlin-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$frequencies" 'BEGIN { srand(1)
  printf "! generated two-port sweep\n# MHz S RI R 50\n"
  for (i = 1; i <= n; i++) {
    printf "%.6f", 100 + i * 0.01
    for (k = 0; k < 4; k++) {
      m = rand() * (k == 0 || k == 3 ? 0.95 : 2); a = rand() * 6.2831853
      printf " %.9g %.9g", m * cos(a), m * sin(a)
    }
    printf "\n" } }' > "$work/sweep.s2p"

status=0
for axis in linear log; do
  extra=()
  [[ $axis == log ]] && extra=(--log-frequency)
  /usr/bin/time -f '%U %S %M' -o "$work/time" \
    "$cli" --touchstone "$work/sweep.s2p" --vswr-limit 2 --plot "$work/plot.svg" "${extra[@]}" \
    > /dev/null
  read -r user system kb < "$work/time"
  bytes=$(stat -c %s "$work/plot.svg")
  rsvg-convert "$work/plot.svg" -o "$work/plot.png"
  printf '%s axis: %d frequencies, %.2f s CPU, peak %d kB, plot %d bytes\n' \
    "$axis" "$frequencies" "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
    "$kb" "$bytes"
  if ((kb > 32 * 1024)); then echo "  over 32 MiB"; status=1; fi
  if ((bytes > 10000000)); then echo "  over 10 MB"; status=1; fi
done
exit $status
