#!/usr/bin/env bash
# Serves the show's web page on this machine and prints its address; open it in a browser.
# Builds it first when build-web/ holds none (scripts/build-web.sh).
#
#   scripts/play-web.sh [PORT]        (default 8091; 127.0.0.1 only)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_WEB_DIR:-$root/build-web}"
port="${1:-8091}"
[ -f "$build_dir/dawnsequence.html" ] || "$root/scripts/build-web.sh"
echo "play-web.sh: the show is at http://127.0.0.1:$port/dawnsequence.html (Ctrl-C stops serving)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$build_dir" "$port"
