#!/usr/bin/env bash
# Installs the Debian packages that a task needs. Does nothing when they are all present;
# otherwise needs root (or sudo).
#
#   scripts/install-deps.sh play              building and playing the show
#   scripts/install-deps.sh virtual-display   an X server in memory, for playing without a display
#   scripts/install-deps.sh test              all of the above, and what the tests, tools,
#                                             benchmarks, sanitizers, fuzzers and install checks need
#   scripts/install-deps.sh web               the browser build and its tests (not part of test)
#
# Several lists may be named at once; no argument means test.
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libopenmpt-dev libsndfile1-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
)
virtual_display_packages=(xvfb xauth)
test_packages=(
  libgtest-dev libbenchmark-dev libx11-dev
  libfreetype-dev zlib1g-dev fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  clang libclang-rt-14-dev clang-format-14 valgrind sox imagemagick tesseract-ocr
  desktop-file-utils appstream groff-base file
)
# node and npm come with Debian's nodejs and npm unless another installation provides them.
web_packages=(build-essential cmake dpkg-dev emscripten chromium python3)
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)

packages=()
for list in "${@:-test}"; do
  case "$list" in
    play) packages+=("${play_packages[@]}") ;;
    virtual-display) packages+=("${virtual_display_packages[@]}") ;;
    test) packages+=("${play_packages[@]}" "${virtual_display_packages[@]}" "${test_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    *) echo "install-deps.sh: unknown list '$list' (play, virtual-display, test or web)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
  run_as_root=(sudo)
fi
"${run_as_root[@]}" apt-get update
"${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
