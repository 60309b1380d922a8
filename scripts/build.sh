#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
# BUILD_TARGET in the environment narrows the build to one target.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
target=()
[[ -n "${BUILD_TARGET:-}" ]] && target=(--target "$BUILD_TARGET")
cmake --build "$dir" --parallel "$(nproc)" "${target[@]}"
