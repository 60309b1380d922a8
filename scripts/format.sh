#!/usr/bin/env bash
# Formats every C++ file of the tree with its .clang-format, or with --check only tells which
# files differ from it (and fails then), as CI does.
#   scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    scripts/bootstrap.sh >/dev/null 2>&1 || true
fi
if ! command -v clang-format >/dev/null; then
    echo "format.sh: clang-format is needed (Debian package: clang-format)" >&2
    exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
case "${1:-}" in
--check)
    if ! clang-format --dry-run -Werror "${files[@]}"; then
        echo "format.sh: the files above differ from .clang-format: run scripts/format.sh" >&2
        exit 1
    fi
    ;;
"")
    clang-format -i "${files[@]}"
    ;;
*)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac
