#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
#   scripts/test.sh [--real-display] [ctest arguments...]      e.g. scripts/test.sh -R Loader
#
# The GL tests open windows and switch the display mode, so they run on a private virtual
# display (Xvfb, with Mesa's software renderer) even when a desktop is there; only
# --real-display runs them on $DISPLAY.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
real_display=0
if [ "${1:-}" = "--real-display" ]; then
  real_display=1
  shift
fi

"$root/scripts/build.sh"
cd "$build_dir"
ctest_command=(ctest --output-on-failure -j2 "$@")
if [ "$real_display" -eq 1 ]; then
  "${ctest_command[@]}"
else
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 640x480x24" "${ctest_command[@]}"
fi

# The page's tests in headless Chromium, when the page has been built (scripts/build-web.sh)
# and no ctest arguments chose tests: building it the first time takes long.
if [ $# -eq 0 ] && [ -f "${BUILD_WEB_DIR:-$root/build-web}/dawnsequence.html" ]; then
  "$root/scripts/test-web.sh"
fi
