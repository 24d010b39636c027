#!/usr/bin/env bash
# Installs what is missing, builds the show and plays it.
# Without a display it plays on a virtual one, where nobody can watch.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DDAWN_BUILD_TESTS=OFF -DDAWN_BUILD_TOOLS=OFF
show="${BUILD_DIR:-$root/build}/app/dawnsequence"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$show"
fi
exec xvfb-run -a -s "-screen 0 640x480x24" "$show"
