#!/usr/bin/env bash
# Builds the Debian package from a build folder (build/ by default, reusing what scripts/test.sh
# built there) and checks it: lintian errors, the desktop entry, the maintainer field.
#   scripts/package.sh [BUILD_DIR]
# RVK48_MAINTAINER in the environment ("Name <user@host.domain>") becomes the maintainer field.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}

scripts/bootstrap.sh

args=()
[[ -n "${RVK48_MAINTAINER:-}" ]] && args=(-DRVK48_MAINTAINER="$RVK48_MAINTAINER")
scripts/build.sh "$dir" "${args[@]}"

# A package left from an earlier version would be checked instead of this one.
rm -f "$dir"/rvk48_*.deb
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! (cd "$dir" && cpack -G DEB) >"$log" 2>&1; then
    cat "$log" >&2
    echo "package: cpack failed" >&2
    exit 1
fi
debs=("$dir"/rvk48_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "package: no single package made" >&2; exit 1; }
deb=${debs[0]}
echo "package: $deb"

if [[ -n "${RVK48_MAINTAINER:-}" ]]; then
    field=$(dpkg-deb --field "$deb" Maintainer)
    if [[ "$field" != "$RVK48_MAINTAINER" ]]; then
        echo "package: maintainer is \"$field\", not \"$RVK48_MAINTAINER\"" >&2
        exit 1
    fi
fi

# lintian reads the entry's keys, not whether the desktop accepts the whole file.
unpacked=$(mktemp -d)
trap 'rm -rf "$log" "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop

# Warnings and notes are shown for the record; only errors fail the run.
lintian --fail-on error --display-info "$deb"
echo "package: lintian found no errors"
