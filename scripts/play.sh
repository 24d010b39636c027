#!/usr/bin/env bash
# Installs what building and playing need, builds the show and plays it; arguments go to the
# show (e.g. scripts/play.sh --windowed). Without a display it plays, silently, on a virtual
# one where nobody can watch.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
show="${BUILD_DIR:-$root/build}/app/dawnsequence"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$root/scripts/build.sh" --show
  exec "$show" "$@"
fi

"$root/scripts/install-deps.sh" play virtual-display
"$root/scripts/build.sh" --show
echo "No display: playing the 91-second show silently on a virtual display where nobody sees it;" \
     "to watch, run this from a desktop session, or record frames with the capture tool (see README)."
exec xvfb-run -a -s "-screen 0 640x480x24" "$show" --no-sound "$@"
