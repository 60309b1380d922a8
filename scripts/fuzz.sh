#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) in build-fuzz/ when needed and runs each for SECONDS.
# Seeds: the data files of tests/fixtures and the kept inputs of fuzz/corpus/<target>/ (inputs
# that once failed stay there as regression cases). Exits non-zero when a target finds a crash;
# the input is left in build-fuzz/artifacts/.
#   scripts/fuzz.sh 20
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-}
if [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh SECONDS" >&2
    exit 2
fi

if ! command -v clang++ >/dev/null; then
    scripts/bootstrap.sh >/dev/null 2>&1 || true
fi
if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is needed (Debian package: clang)" >&2
    exit 1
fi

dir=build-fuzz
if [[ ! -f "$dir/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DRVK48_FUZZ=ON -DRVK48_BUILD_TESTS=OFF -DRVK48_BUILD_BENCH=OFF >/dev/null
fi
targets=()
for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build "$dir" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 ${UBSAN_OPTIONS:-}"
mkdir -p "$dir/artifacts"
status=0
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    work="$dir/corpus/$name"
    mkdir -p "$work"
    seeds=("$work")
    [[ -d "fuzz/corpus/$name" ]] && seeds+=("fuzz/corpus/$name")
    [[ -d tests/fixtures ]] && seeds+=(tests/fixtures)
    echo "== $target for ${seconds}s"
    if ! "$dir/bin/$target" -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/$name-" "${seeds[@]}" 2>"$dir/$target.log"; then
        tail -n 40 "$dir/$target.log" >&2
        echo "fuzz.sh: $target failed; input in $dir/artifacts/" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::new_units_added" "$dir/$target.log" || true
    fi
done
exit $status
