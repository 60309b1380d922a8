#!/usr/bin/env bash
# Installs the Debian packages that building, testing, screenshots, fuzzing and packaging need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-translations-l10n
    groff-base fp-utils appstream desktop-file-utils
    xvfb xauth imagemagick poppler-utils fonts-wqy-microhei
    clang clang-format
    lintian desktop-file-utils
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if ! command -v apt-get >/dev/null; then
    echo "bootstrap: apt-get not found; install these packages by hand: ${missing[*]}" >&2
    exit 1
fi
SUDO=()
[[ $(id -u) -eq 0 ]] || SUDO=(sudo)
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q >/dev/null
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
