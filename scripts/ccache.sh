# Sourced by the build scripts: ccache in front of the compilers, when it is
# installed (scripts/setup.sh installs it) and KALVO_CCACHE is not OFF.
#   kalvo_ccache ROOT [COMPILER]  sets the array kalvo_launcher to CMake's options
# The cache is ccache's own on this machine (~/.cache/ccache, or $CCACHE_DIR),
# outside every checkout, so that a fresh clone in another folder builds from
# what an earlier one compiled: paths under the checkout are hashed relative to
# it (base_dir), the build folder's path is not hashed (hash_dir; debug
# information may then name the folder of the clone that compiled an object
# first), and a precompiled header is taken as the compiler would take it
# (sloppiness pch_defines and time_macros: no source uses __DATE__ or __TIME__).
# em++ is a script in front of Debian's clang: for it, the cache is keyed on
# what `em++ -v` says (emscripten's and clang's versions), not on the script's
# modification time. Without ccache the options clear a launcher configured
# before.
kalvo_ccache() {
  local launcher="" check=""
  if [ "${KALVO_CCACHE:-ON}" != OFF ] && command -v ccache >/dev/null; then
    if [ "${2:-}" = em++ ]; then
      check=";CCACHE_COMPILERCHECK=string:$(em++ -v 2>&1 | sha1sum | cut -c1-16)"
    fi
    launcher="env;CCACHE_BASEDIR=$1;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=pch_defines,time_macros$check;ccache"
  fi
  kalvo_launcher=(-DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher")
}
