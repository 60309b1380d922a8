#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh                      normal build in build/
#   scripts/test.sh --sanitize address,undefined   sanitizer build in build-asan/
#   scripts/test.sh --sanitize thread --label link  only the link tests, in build-tsan/
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=""
label=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --sanitize) sanitize=$2; shift 2 ;;
        --label) label=$2; shift 2 ;;
        *) echo "usage: scripts/test.sh [--sanitize LIST] [--label LABEL]" >&2; exit 2 ;;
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
