#!/usr/bin/env bash
# Installs what is missing and builds into build/ (or $BUILD_DIR).
#
#   scripts/build.sh [cmake options...]   the show, its tools, tests and benchmarks
#   scripts/build.sh --show               the show alone, with only the packages playing needs
#
# The full build always asks for the tools and tests, whatever an earlier configuration
# chose; cmake options given here come last and so win (e.g. -DDAWN_BUILD_TESTS=OFF).
# --show configures a new build folder without tests and tools, and leaves the choices of
# one configured before alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

if [ "${1:-}" = "--show" ]; then
  shift
  "$root/scripts/install-deps.sh" play
  options=()
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    options=(-DDAWN_BUILD_TESTS=OFF -DDAWN_BUILD_TOOLS=OFF)
  fi
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)" --target dawnsequence
else
  "$root/scripts/install-deps.sh" test
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDAWN_BUILD_TESTS=ON -DDAWN_BUILD_TOOLS=ON "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)"
fi
