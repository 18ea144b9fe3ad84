#!/usr/bin/env bash
# clang-format --dry-run -Werror on the C++ files changed since BASE (default
# main): a file that differs from .clang-format fails the check. Not yet called
# by CI: the whole tree is formatted once first, then CI runs this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-main}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian package clang-format)" >&2; exit 2; }
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$(git merge-base "$base" HEAD)" -- \
  '*.cpp' '*.h' '*.cc' '*.hpp')
[ ${#files[@]} -eq 0 ] && { echo "no C++ file changed since $base"; exit 0; }
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} changed files follow .clang-format"
