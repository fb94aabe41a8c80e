#!/usr/bin/env bash
# The whole job on the complete graph of 60 vertices, ours against the script
# a programmer would write instead: the keys piped in and both pictures saved
# as PNG, against NetworkX finding the tree and matplotlib saving the same two
# pictures. Wall time from one hyperfine run of both, peak memory from GNU time.
#
# Usage: bench/whole_job/run.sh [RUNS]   (OSTOV=path/to/ostov to pick the binary)
# Needs: hyperfine, time (/usr/bin/time), python3-networkx, python3-matplotlib.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
ostov="${OSTOV:-$root/build/ostov}"
runs="${1:-20}"
memory_runs=5
vertices=60
# Debian's interpreter, where python3-networkx and python3-matplotlib live,
# whatever python3 comes first on PATH.
python=/usr/bin/python3

for tool in hyperfine /usr/bin/time "$python" "$ostov"; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
"$python" -c 'import networkx, matplotlib' 2>/dev/null ||
    { echo "missing: python3-networkx or python3-matplotlib" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/theirs"

# The same weights for both, deterministic and with many ties.
awk -v n="$vertices" 'BEGIN {
    print n
    for (j = 1; j < n; j++) for (k = j + 1; k <= n; k++) print j, k, (j * 7 + k * 13) % 50 + 1
}' >"$work/graph.txt"

# The dialog's keys: Enter at the start menu, the count, a key past the
# instructions, each neighbour and its weight a line apiece, 0 to end a
# vertex; then Enter shows a picture and a space closes it, twice; Esc at the
# continue menu.
awk -v n="$vertices" 'BEGIN {
    printf "\r%d\r ", n
    for (j = 1; j < n; j++) {
        for (k = j + 1; k <= n; k++) printf "%d\r%d\r", k, (j * 7 + k * 13) % 50 + 1
        printf "0\r"
    }
    printf "\r \r \033"
}' >"$work/keys.txt"

ours="$ostov --save-pictures $work/ours < $work/keys.txt > /dev/null"
theirs="$python $here/networkx_mst.py $work/theirs < $work/graph.txt > /dev/null"

# Both must have done the job before either is timed.
"$ostov" --save-pictures "$work/ours" --save-report "$work/report.txt" <"$work/keys.txt" >/dev/null
"$python" "$here/networkx_mst.py" "$work/theirs" <"$work/graph.txt" >"$work/theirs.txt"
our_total="$(sed -n 's/.*= *\([0-9][0-9]*\) *$/\1/p' "$work/report.txt" | tail -n 1)"
their_total="$(awk '/total weight/ { printf "%d", $3 }' "$work/theirs.txt")"
if [ "$our_total" != "$their_total" ]; then
    echo "the trees differ in weight: ours $our_total, theirs $their_total" >&2
    exit 1
fi
for side in ours theirs; do
    for picture in 1 2; do
        [ -s "$work/$side/picture-$picture.png" ] || { echo "$side saved no picture $picture" >&2; exit 1; }
    done
done

hyperfine --warmup 3 --runs "$runs" --style basic --export-json "$work/times.json" \
    --command-name ostov "$ours" --command-name networkx+matplotlib "$theirs" >&2

# The largest peak RSS over a few runs, in KiB.
peak_rss() {
    local worst=0 rss
    for _ in $(seq "$memory_runs"); do
        rss="$( { /usr/bin/time -f '%M' sh -c "exec $1" ; } 2>&1 >/dev/null | tail -n 1)"
        [ "$rss" -gt "$worst" ] && worst="$rss"
    done
    echo "$worst"
}
our_rss="$(peak_rss "$ours")"
their_rss="$(peak_rss "$theirs")"

"$python" - "$work/times.json" "$our_rss" "$their_rss" "$our_total" <<'EOF'
import json
import sys

results = json.load(open(sys.argv[1]))["results"]
rss = [int(sys.argv[2]), int(sys.argv[3])]
(ours, theirs) = results
print(f"complete graph on 60 vertices, tree weight {sys.argv[4]}, {len(ours['times'])} runs each")
print(f"{'':22} {'wall time':>20} {'peak RSS':>10}")
for name, result, kib in (("ostov", ours, rss[0]), ("networkx+matplotlib", theirs, rss[1])):
    wall = f"{result['mean'] * 1000:.1f} ms +- {result['stddev'] * 1000:.1f}"
    print(f"{name:22} {wall:>20} {kib / 1024:>7.1f} MB")
time_ratio = ours["mean"] / theirs["mean"]
rss_ratio = rss[0] / rss[1]
print(f"{'ours / theirs':22} {time_ratio:>20.3f} {rss_ratio:>10.3f}")
print(f"{'goal':22} {'<= 0.200':>20} {'<= 0.143':>10}")
print(f"{'met':22} {'yes' if time_ratio <= 1 / 5 else 'no':>20} {'yes' if rss_ratio <= 1 / 7 else 'no':>10}")
EOF
