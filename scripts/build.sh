#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
# BUILD_TARGET in the environment narrows the build to one target.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
launcher=()
# Several checkouts of the tree rebuild the same sources; ccache, where installed, shares them.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
elif [[ $# -gt 0 ]]; then
    # A configured folder keeps its cache; arguments given now change it instead of being lost.
    cmake -S . -B "$dir" "$@" >/dev/null
fi
target=()
[[ -n "${BUILD_TARGET:-}" ]] && target=(--target "$BUILD_TARGET")
cmake --build "$dir" --parallel "$(nproc)" "${target[@]}"
