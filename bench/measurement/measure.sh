#!/usr/bin/env bash
# Opening a 1,000,000-frequency two-port file in the measurement window, against the
# converter reading the same file (koberlin-cli --touchstone FILE --tsv > /dev/null):
# wall time, peak resident memory (GNU time) and how long the window went unanswered.
#
#   bench/measurement/measure.sh [build directory, default build] [frequencies]
#
# Needs a build configured with -DKOBERLIN_BENCH=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frequencies=${2:-1000000}
cmake --build "$build" -j2 --target bench_open_sweep koberlin-cli
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
# The window remembers its recent files: in a settings folder of its own.
export XDG_CONFIG_HOME="$work"
trap 'rm -rf "$work"' EXIT
file="$work/sweep.s2p"
python3 - "$file" "$frequencies" <<'PY'
import math, sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "w") as out:
    out.write("! generated sweep\n# GHz S DB R 50\n")
    for i in range(count):
        f = 1 + 9 * i / count
        phase = -360 * f * 1.3 % 360 - 180
        out.write(f"{f:.7f} {-10 - 5 * math.sin(7 * f):.4f} {phase:.3f} {-0.5 - 0.1 * f:.4f} "
                  f"{phase / 2:.3f} {-0.5 - 0.1 * f:.4f} {phase / 2:.3f} "
                  f"{-12 - 4 * math.cos(5 * f):.4f} {-phase:.3f}\n")
PY
echo "file: $(du -h "$file" | cut -f1), $frequencies frequencies, two ports"
/usr/bin/time -f 'converter: %e s, peak %M KiB' "$build/cli/koberlin-cli" --touchstone "$file" \
  --tsv >/dev/null
/usr/bin/time -f 'window: %e s, peak %M KiB' "$build/bench/measurement/bench_open_sweep" "$file"
