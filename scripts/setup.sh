#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
# Build: compiler, CMake, Ninja, Qt (with Charts and SVG for the studies), GoogleTest, Google Benchmark, nlohmann-json, CLI11;
# qt6-base-dev brings moc/uic/rcc (qt6-base-dev-tools) and the OpenGL headers its CMake files ask for (libgl-dev).
# Translations: lupdate and lrelease (qt6-l10n-tools). Run: Qt's Russian texts. Tests: Xvfb and a font for the window in a real X server;
# locales (localedef) for a Russian process locale; python3 for the CSV checks; the
# validators of the desktop entry and metainfo, groff for the man pages, dpkg-dev
# and file for the Debian package's dependencies (dpkg-shlibdeps) and its hardening
# flags (dpkg-buildflags), lintian for its checks, and the desktop's file types
# (shared-mime-info, xdg-utils with libfile-mimeinfo-perl) for set-up files.
packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev qt6-svg-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev
          libcli11-dev qt6-l10n-tools xvfb xauth fonts-dejavu-core qt6-translations-l10n locales python3 desktop-file-utils appstream
          groff-base dpkg-dev file lintian shared-mime-info xdg-utils libfile-mimeinfo-perl)
# Tests: pandas reads every CSV back as a data scientist would; bash-completion
# runs the programs' completions.
packages+=(python3-pandas bash-completion)
# The Debian source package (debian/): debhelper for dpkg-buildpackage; the
# package test finds the window with xdotool and reads its class (WM_CLASS)
# with xprop (x11-utils).
packages+=(debhelper xdotool x11-utils)
# Studies on a cluster, tested for real (tests/cluster): a one-node Slurm
# (slurm-wlm, munge) and GNU parallel over an sshd of the test's own, which
# fetches the parts back with rsync.
packages+=(slurm-wlm munge parallel openssh-server rsync)
# The layout check of the C++ files (scripts/check-format.sh).
packages+=(clang-format)
# The compiler cache the build scripts put in front of g++ and em++
# (scripts/ccache.sh): kept on the machine, outside the checkout, between builds.
packages+=(ccache)
# The model's sin, cos, tan, atan, pow and hypot are musl's, compiled from the
# sources emscripten ships (every build needs them); emscripten with node and
# acorn for its optimiser builds kalvo-batch as wasm (scripts/build-wasm-batch.sh).
packages+=(emscripten nodejs node-acorn)
# The page (scripts/setup.sh --web, as build-web.sh and test-web.sh call it):
# binaryen for emscripten's optimiser, chromium to drive the page in, and npm
# for the tests' driver unless node brings its own.
if [ "${1:-}" = "--web" ]; then
  packages+=(binaryen chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
