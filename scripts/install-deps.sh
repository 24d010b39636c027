#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the show need.
# Does nothing when they are all present; otherwise needs root (or sudo).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libopenmpt-dev libsndfile1-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libfreetype-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev valgrind sox imagemagick
)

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
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
