#!/usr/bin/env bash
# Compares the calculator's start-up with an empty Qt 6 window built the same way: wall
# time from process start to the window shown (hyperfine) and peak resident memory
# (GNU time). Targets: at most 1.3 times the time and 10 MiB more memory.
#
#   bench/startup/measure.sh [build directory, default build]
#
# Without a display it uses Qt's offscreen platform; under xvfb-run it measures X11.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" -j2 --target startup_empty_window startup_koberlin
empty="$build/bench/startup/startup_empty_window"
koberlin="$build/bench/startup/startup_koberlin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
echo "platform: ${QT_QPA_PLATFORM:-default (display ${DISPLAY:-$WAYLAND_DISPLAY})}"

json=$(mktemp)
trap 'rm -f "$json"' EXIT
hyperfine -N --warmup 5 --runs 40 --export-json "$json" -n empty "$empty" -n koberlin "$koberlin"

peak_kib() {  # the median peak RSS of five runs
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -1
  done | sort -n | sed -n 3p
}
empty_kib=$(peak_kib "$empty")
koberlin_kib=$(peak_kib "$koberlin")

python3 - "$json" "$empty_kib" "$koberlin_kib" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
empty, koberlin = runs["empty"]["median"], runs["koberlin"]["median"]
empty_kib, koberlin_kib = int(sys.argv[2]), int(sys.argv[3])
ratio, extra = koberlin / empty, (koberlin_kib - empty_kib) / 1024
print(f"time to window shown (median): empty {empty * 1e3:.1f} ms, koberlin {koberlin * 1e3:.1f} ms,"
      f" ratio {ratio:.2f} (target <= 1.30)")
print(f"peak RSS (median of 5): empty {empty_kib / 1024:.1f} MiB, koberlin {koberlin_kib / 1024:.1f} MiB,"
      f" difference {extra:+.1f} MiB (target <= 10)")
sys.exit(0 if ratio <= 1.3 and extra <= 10 else 1)
PY
