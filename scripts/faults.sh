#!/usr/bin/env bash
# The full fault matrix: every fault of the virtual radio at every frame position of a read and
# of a write, with the radio paced at the real line speed. Slow (tens of minutes); CI runs the
# same test at three positions per fault.
#   scripts/faults.sh [BUILD_DIR]        (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/bootstrap.sh
BUILD_TARGET=link_tst_LinkFaults scripts/build.sh "$dir"

export QT_QPA_PLATFORM=offscreen RVK48_FAULTS=full RVK48_LINE_SPEED=1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
logs=$dir/faults
mkdir -p "$logs"

# The two halves spend most of their time waiting on the line, so they share the machine well.
"$dir/bin/link_tst_LinkFaults" readFaults -o "$logs/read.txt,txt" &
read_pid=$!
"$dir/bin/link_tst_LinkFaults" writeFaults -o "$logs/write.txt,txt" &
write_pid=$!
status=0
wait "$read_pid" || status=1
wait "$write_pid" || status=1

for half in read write; do
    echo "$half: $(grep -E '^Totals:' "$logs/$half.txt")"
    grep -E '^FAIL!' "$logs/$half.txt" || true
done
exit $status
