#!/usr/bin/env bash
# Compares the calculator's start-up with an empty Qt 6 window built the same way: wall
# time of a run that quits as soon as its window is drawn (hyperfine), and peak resident
# memory (GNU time). Targets: at most 1.3 times the time and 10 MiB more memory. The
# time is also told against the least window that shows text, one caption, which pays
# for Qt's font database and a font as the calculator does: what is left is the
# calculator's own.
#
# All runs include loading fontconfig's configuration (3 to 4 ms): the calculator needs
# it before it draws its first letter, and the empty window, which draws none, pays for
# it on its way out, when Qt tears down its font database.
#
#   bench/startup/measure.sh [build directory, default build]
#
# The yardsticks are benchmark targets: configure the build with -DKOBERLIN_BENCH=ON.
#
# Without a display it uses Qt's offscreen platform; under xvfb-run it measures X11.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" -j2 --target startup_empty_window startup_text_window startup_koberlin
empty="$build/bench/startup/startup_empty_window"
text="$build/bench/startup/startup_text_window"
koberlin="$build/bench/startup/startup_koberlin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
echo "platform: ${QT_QPA_PLATFORM:-default (display ${DISPLAY:-$WAYLAND_DISPLAY})}"

# Eight short rounds that take turns rather than one long block each: on a machine that
# others share, a change of load then falls on all programs alike.
jsons=$(mktemp -d)
trap 'rm -rf "$jsons"' EXIT
for round in 1 2 3 4 5 6 7 8; do
  hyperfine -N --style none --warmup 2 --runs 10 --export-json "$jsons/$round.json" \
    -n empty "$empty" -n text "$text" -n koberlin "$koberlin" >/dev/null 2>"$jsons/log" ||
    { cat "$jsons/log" >&2; exit 1; }
done

peak_kib() {  # the median peak RSS of five runs
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -1
  done | sort -n | sed -n 3p
}
empty_kib=$(peak_kib "$empty")
koberlin_kib=$(peak_kib "$koberlin")

python3 - "$jsons" "$empty_kib" "$koberlin_kib" <<'PY'
import glob, json, statistics, sys
times = {"empty": [], "text": [], "koberlin": []}
for path in glob.glob(sys.argv[1] + "/*.json"):
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
empty, koberlin = statistics.median(times["empty"]), statistics.median(times["koberlin"])
text = statistics.median(times["text"])
empty_kib, koberlin_kib = int(sys.argv[2]), int(sys.argv[3])
ratio, extra = koberlin / empty, (koberlin_kib - empty_kib) / 1024
print(f"run time, quitting once shown (median of {len(times['empty'])}): empty {empty * 1e3:.1f} ms,"
      f" koberlin {koberlin * 1e3:.1f} ms, ratio {ratio:.2f} (target <= 1.30)")
print(f"against the least window with text: text {text * 1e3:.1f} ms, ratio {koberlin / text:.2f}")
print(f"peak RSS (median of 5): empty {empty_kib / 1024:.1f} MiB, koberlin {koberlin_kib / 1024:.1f} MiB,"
      f" difference {extra:+.1f} MiB (target <= 10)")
sys.exit(0 if ratio <= 1.3 and extra <= 10 else 1)
PY
