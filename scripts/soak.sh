#!/usr/bin/env bash
# Runs the link tests (and the command-line tools' tests that talk to the virtual radio) N times
# with one core kept busy, as on a loaded shared machine, and prints how often each test passed.
#   scripts/soak.sh N [BUILD_DIR [CMAKE_ARGS...]]
#       default build/; CMAKE_ARGS configure a new BUILD_DIR, e.g.
#       scripts/soak.sh 2 build-portable -DRVK48_PORTABLE_LINK=ON (the link's portable code).
#       SOAK_JOBS=2 runs two tests at a time; failed rounds' logs are kept in SOAK_LOGS
#       (/tmp/soak-logs).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-}
dir=${2:-build}
shift 2 || shift $#
if [[ ! "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak.sh N [BUILD_DIR [CMAKE_ARGS...]]" >&2
    exit 2
fi
scripts/bootstrap.sh
BUILD_TARGET=tests_link scripts/build.sh "$dir" "$@"
BUILD_TARGET=tests_tools scripts/build.sh "$dir" "$@"

tests='^(link\..*|tools\.(Rvk48CtlLink|Rvk48CtlShell|Rvk48CtlFleet|RadioSimSignals))$'
jobs=${SOAK_JOBS:-1} # SOAK_JOBS=2 runs two tests at a time: harsher, and quicker
export QT_QPA_PLATFORM=offscreen
# Logs of failed rounds are kept for a look afterwards; green rounds' logs are removed.
keep=${SOAK_LOGS:-/tmp/soak-logs}
mkdir -p "$keep"
logs=$(mktemp -d)
busy=""
cleanup() {
    [[ -n "$busy" ]] && kill "$busy" 2>/dev/null || true
    rm -rf "$logs"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# One core kept busy for the whole soak.
(while :; do :; done) &
busy=$!

declare -A passed=()
green=0
for ((round = 1; round <= runs; ++round)); do
    log=$logs/round-$round.txt
    if ctest --test-dir "$dir" -R "$tests" -j "$jobs" --output-on-failure --timeout 600 >"$log" 2>&1; then
        green=$((green + 1))
        echo "round $round of $runs: all passed"
    else
        kept=$keep/$(date +%Y%m%d-%H%M%S)-round-$round.txt
        cp "$log" "$kept"
        echo "round $round of $runs: FAILED (log kept in $kept)"
        grep -E '\*\*\*|FAIL!|Loc:' "$log" | head -20 || true
    fi
    while read -r name result; do
        [[ -v "passed[$name]" ]] || passed[$name]=0
        [[ "$result" == Passed ]] && passed[$name]=$((passed[$name] + 1))
    done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+ *(\*\*\*)?([A-Za-z]+).*/\1 \3/p' "$log")
done

echo
total=0
for name in $(printf '%s\n' "${!passed[@]}" | sort); do
    echo "$name: ${passed[$name]} of $runs passed"
    total=$((total + passed[$name]))
done
echo "overall: $green of $runs rounds all green; $total of $((runs * ${#passed[@]})) test runs passed"
[[ $green -eq $runs ]]
