#!/usr/bin/env bash
# Tests the show's web page in headless Chromium: builds what it needs (the page with
# scripts/build-web.sh, the native capture tool for the frames to compare with, the test
# driver's node modules), then runs web/test/run-tests.mjs. Results, side-by-side pictures
# of the compared frames (native left, browser right) and the figures go to
# build-web/test-results/.
#
#   scripts/test-web.sh [test...]     e.g. scripts/test-web.sh escapeEnds
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
web_dir="${BUILD_WEB_DIR:-$root/build-web}"
results="$web_dir/test-results"
export PUPPETEER_SKIP_DOWNLOAD=1 # the tests drive the machine's own chromium

step() {
  local name="$1" start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

build_page() {
  BUILD_WEB_DIR="$web_dir" "$root/scripts/build-web.sh"
}

node_modules() {
  cd "$root/web/test"
  [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
}

# The native show's frames at the same show times, on the same stepped clock.
native_frames() {
  "$root/scripts/install-deps.sh" play virtual-display
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build_dir" -j"$(nproc)" --target dawncapture >/dev/null
  rm -rf "$results/native"
  mkdir -p "$results/native"
  # The driver names the times and the frame rate: "--fps 30 3000 25000 ...".
  local plan
  plan="$(cd "$root/web/test" && node run-tests.mjs --capture-plan)"
  # shellcheck disable=SC2086 # the plan is words
  env -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x480x24" \
    "$build_dir/tools/capture/dawncapture" --out "$results/native" --ppm --prefix frame $plan >/dev/null
}

run_tests() {
  cd "$root/web/test"
  node run-tests.mjs --build "$web_dir" --native "$results/native" --out "$results" "$@"
}

step "page" build_page
step "test driver" node_modules
mkdir -p "$results"
step "native frames" native_frames
step "tests in headless Chromium" run_tests "$@"
