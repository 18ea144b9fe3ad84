#!/usr/bin/env bash
# clang-format --dry-run -Werror: a C++ file that differs from .clang-format
# fails the check. Without an argument every C++ file of the repository (the
# tree is formatted throughout); with BASE, the files changed since BASE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian package clang-format)" >&2; exit 2; }
patterns=('*.cpp' '*.h' '*.cc' '*.hpp')
if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$(git merge-base "$1" HEAD)" -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi
[ ${#files[@]} -eq 0 ] && { echo "no C++ file to check"; exit 0; }
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} C++ files follow .clang-format"
