#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The GL tests need a
# display: without one they run on a virtual display with Mesa's software renderer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DDAWN_BUILD_TESTS=ON -DDAWN_BUILD_TOOLS=ON
cd "$build_dir"
ctest_command=(ctest --output-on-failure -j2 "$@")
if [ -n "${DISPLAY:-}" ]; then
  "${ctest_command[@]}"
else
  xvfb-run -a -s "-screen 0 640x480x24" "${ctest_command[@]}"
fi
