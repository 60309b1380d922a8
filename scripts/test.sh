#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh                      normal build in build/
#   scripts/test.sh --sanitize address,undefined   sanitizer build in build-asan/
#   scripts/test.sh --sanitize thread --label link  only the link tests, in build-tsan/
#   scripts/test.sh --portable-link --label link    the link built from its portable code only
#                                                   (no platform files), in build-portable/
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/test.sh [--sanitize LIST] [--portable-link] [--label LABEL]" >&2
    exit 2
}

sanitize=""
label=""
portable=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --sanitize | --label)
            [[ $# -ge 2 && -n "$2" && "$2" != --* ]] || usage
            if [[ "$1" == --sanitize ]]; then sanitize=$2; else label=$2; fi
            shift 2
            ;;
        --portable-link) portable=1; shift ;;
        *) usage ;;
    esac
done

scripts/bootstrap.sh

dir=build
args=()
if [[ -n "$sanitize" ]]; then
    case "$sanitize" in
        thread) dir=build-tsan ;;
        *) dir=build-asan ;;
    esac
    args=(-DRVK48_SANITIZE="$sanitize" -DRVK48_BUILD_BENCH=OFF)
fi
if [[ -n "$portable" ]]; then
    dir=$dir-portable
    args+=(-DRVK48_PORTABLE_LINK=ON -DRVK48_BUILD_BENCH=OFF)
fi
if [[ -n "$label" ]]; then
    BUILD_TARGET="tests_$label" scripts/build.sh "$dir" "${args[@]}"
else
    scripts/build.sh "$dir" "${args[@]}"
fi

export QT_QPA_PLATFORM=offscreen
ctest_args=(--test-dir "$dir" --output-on-failure --timeout 600)
[[ -n "$label" ]] && ctest_args+=(-L "$label")
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"
ctest "${ctest_args[@]}"
