#!/usr/bin/env bash
# Builds the Debian packages from the source package (debian/): installs what is
# missing, copies the sources (the files git knows, committed or not, and no
# build folder) into OUT/kalvo-VERSION, builds there with dpkg-buildpackage
# (the source package and the binaries kalvo, kalvo-batch and kalvo-data,
# unsigned, offline) and shows what lintian says of them. The packages, the
# source package and the .changes land in OUT: build/ (or $KALVO_BUILD_DIR)
# unless given.
#   package.sh [OUT]
# KALVO_SETUP=OFF leaves out scripts/setup.sh (the package test, on a machine
# already set up); KALVO_JOBS: the compile jobs (all cores unless set); ccache
# in front of the compilers as in every build (scripts/ccache.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-${KALVO_BUILD_DIR:-$root/build}}
[ "${KALVO_SETUP:-ON}" = OFF ] || "$root/scripts/setup.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
stage=$out/kalvo-$version
rm -rf --one-file-system "$stage"
mkdir "$stage"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Every file of the checkout that is not ignored and still exists.
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    (cd "$root" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
    tar -C "$root" --null -T - -cf - | tar -C "$stage" -xf -
else
  tar -C "$root" --exclude='./build*' --exclude=./tests/web/node_modules --exclude=./fuzz-run -cf - . |
    tar -C "$stage" -xf -
fi
. "$root/scripts/ccache.sh"
kalvo_ccache "$stage"
# debhelper gives the build a HOME of its own: the cache is named, the
# machine's as every build uses it.
command -v ccache >/dev/null && CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)} && export CCACHE_DIR
# dpkg-buildflags maps the copy's folder to "." (-ffile-prefix-map), so that
# the objects are the same wherever it lies: the option is left out of
# ccache's key, and a build in another folder finds what an earlier compiled.
kalvo_launcher=("${kalvo_launcher[@]/%;ccache/;CCACHE_IGNOREOPTIONS=-ffile-prefix-map=*;ccache}")
# debian/rules hands these to CMake through the shell: quoted for it.
KALVO_CMAKE_OPTIONS=$(printf '%q ' "${kalvo_launcher[@]}")
export KALVO_CMAKE_OPTIONS
export DEB_BUILD_OPTIONS="parallel=${KALVO_JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}"
cd "$stage"
dpkg-buildpackage -us -uc
changes=$out/kalvo_${version}_$(dpkg --print-architecture).changes
echo "$changes"
# Errors and warnings, and the informational and pedantic notes.
lintian --info --display-info --pedantic "$changes"
