#!/usr/bin/env bash
# scripts/run.sh on a small project of its own: a failed build shows the
# compiler's error and ends non-zero without running anything; a good build runs
# the program quietly.
#   run_sh.sh SOURCE_DIR
set -uo pipefail
# The probe builds in its own folder, whatever build folder the caller uses.
unset KALVO_BUILD_DIR
src=$1
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/src"
cp "$src/scripts/run.sh" "$src/scripts/build.sh" "$src/scripts/ccache.sh" "$tmp/scripts/"
printf '#!/usr/bin/env bash\n' >"$tmp/scripts/setup.sh"  # the packages are not the question here
chmod +x "$tmp/scripts/"*.sh
cat >"$tmp/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
add_executable(kalvo-batch src/main.cpp)
CMAKE

echo 'int main() { return undeclared_name_in_probe; }' >"$tmp/src/main.cpp"
out=$(KALVO_BATCH=1 "$tmp/scripts/run.sh" 2>&1)
status=$?
echo "$out"
[ "$status" -ne 0 ] || fail "a failed build ends with status 0"
grep -q "main.cpp" <<<"$out" || fail "the failing file is not shown"
grep -q "undeclared_name_in_probe" <<<"$out" || fail "the compiler's error is not shown"

cat >"$tmp/src/main.cpp" <<'CPP'
#include <cstdio>
int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) std::printf("%s%s", k > 1 ? " " : "", argv[k]);
  std::printf("\n");
}
CPP
out=$(KALVO_BATCH=1 "$tmp/scripts/run.sh" Command1 ticks=5 2>&1) || fail "a good build ends with $?: $out"
[ "$out" = "--model Command1 ticks=5" ] || fail "a good build prints more than the program's output: $out"
echo PASS
