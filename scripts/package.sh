#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds into build/ (or
# $KALVO_BUILD_DIR), makes kalvo_VERSION_ARCH.deb there with CPack and shows what
# lintian says of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
cpack -G DEB
for deb in "$build"/kalvo_*.deb; do
  echo "$deb"
  lintian "$deb"
done
