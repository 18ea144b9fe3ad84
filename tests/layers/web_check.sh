#!/usr/bin/env bash
# The page stands on the session and the layers below it, never on the window:
# its C++ (all but the bindings, which need emscripten's headers) compiles
# with the include paths of those layers and web/ alone, a header of src/ui is
# not found from there, and no file of web/ names one.
#   web_check.sh SRC CXX -I…
set -uo pipefail
export LC_ALL=C  # the compiler's messages, which the check reads, in English
src=$1 cxx=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for file in "$src"/web/*.cpp; do
  [ "$(basename "$file")" = bindings.cpp ] && continue
  if "$cxx" -std=c++20 -fsyntax-only "$@" -I"$src/web" "$file" >"$work/out" 2>&1; then
    echo "ok: web/$(basename "$file") compiles above the session"
  else
    echo "FAIL: web/$(basename "$file") needs more than the session's layers:"; cat "$work/out"; failed=1
  fi
done
printf '#include "ui/main_window.h"\n' >"$work/probe.cpp"
if "$cxx" -std=c++20 -fsyntax-only "$@" -I"$src/web" "$work/probe.cpp" >"$work/out" 2>&1 ||
   ! grep -q "fatal error: ui/main_window.h: No such file" "$work/out"; then
  echo "FAIL: the page can include the window's headers:"; cat "$work/out"; failed=1
else
  echo "ok: the page cannot include ui/main_window.h"
fi
if grep -n '#include "\(\.\./\)*\(src/\)\?ui/' "$src"/web/*.cpp "$src"/web/*.h; then
  echo "FAIL: web/ includes src/ui"; failed=1
fi
# (make_page.py reads the window's form and manual as text; it compiles none of them)
if grep -n -A3 'add_executable\|target_sources' "$src/web/CMakeLists.txt" | grep 'src/ui/'; then
  echo "FAIL: the page compiles a file of src/ui"; failed=1
fi
exit $failed
