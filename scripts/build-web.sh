#!/usr/bin/env bash
# Builds the show for web browsers: build-web/ gets dawnsequence.html, .js and .wasm, made
# from the same sources as the native show.
#
#   scripts/build-web.sh            then scripts/play-web.sh to watch it
#
# Installs what is missing (emscripten, chromium for the tests, node and npm). SDL2 and
# libopenmpt for the browser are built once from Debian's source packages of the versions
# below, fetched through an apt configuration of this script's own (the machine's sources
# list stays as it is), into a cache outside the repository:
#   ${DAWN_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/dawnsequence-web}
# BUILD_WEB_DIR names another build folder. Each step prints its elapsed time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_WEB_DIR:-$root/build-web}"
cache="${DAWN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dawnsequence-web}"
sdl_package=libsdl2
sdl_version=2.26.5+dfsg-1
openmpt_package=libopenmpt
openmpt_version=0.6.9-1
# Debian's emscripten runs its tools with the system's node modules.
export NODE_PATH=/usr/share/nodejs

step() {
  local name="$1" start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

install_tools() {
  "$root/scripts/install-deps.sh" web
}

# apt-get with a sources list of its own: the deb-src twins of the machine's deb entries.
private_apt() {
  local dir="$cache/apt"
  "${apt_command[@]}" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

fetch_sources() {
  local dir="$cache/apt" sources="$cache/sources"
  apt_command=(apt-get -q)
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial" "$sources"
  local found=0
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$list" >"$dir/sources.list.d/src-$(basename "$list")"
    found=1
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$dir/sources.list.d/src-sources.list"
    grep -q . "$dir/sources.list.d/src-sources.list" && found=1
  fi
  if [ "$found" -eq 0 ]; then
    echo "build-web.sh: no apt sources on this machine to fetch source packages from" >&2
    exit 1
  fi
  private_apt update >"$cache/apt/update.log" 2>&1 || {
    echo "build-web.sh: apt-get update failed; see $cache/apt/update.log" >&2
    exit 1
  }
  (cd "$sources" && private_apt source --download-only "$sdl_package=$sdl_version" \
    "$openmpt_package=$openmpt_version" >"$dir/source.log" 2>&1) || {
    echo "build-web.sh: could not fetch $sdl_package $sdl_version and $openmpt_package $openmpt_version; see $dir/source.log" >&2
    exit 1
  }
}

unpack() {
  local package="$1" version="$2" into="$3"
  rm -rf "$into"
  mkdir -p "$(dirname "$into")"
  # apt has checked the files against the archive's signed index; the maintainer's own
  # signature needs a keyring that a build machine does not have.
  dpkg-source --no-check -x "$cache/sources/${package}_${version#*:}.dsc" "$into" >/dev/null
}

build_library() {
  local name="$1" variable="$2" source="$3"
  local work="$cache/work/$name"
  rm -rf "$work"
  emcmake cmake -S "$root/web/deps/$name" -B "$work" -DCMAKE_BUILD_TYPE=Release \
    -D"$variable"="$source" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$work" -j"$(nproc)"
  cmake --install "$work" >/dev/null
}

# The libraries are rebuilt when their versions or our build files for them change.
dependencies_key() {
  cat "$root/web/deps/sdl2/CMakeLists.txt" "$root/web/deps/openmpt/CMakeLists.txt" | sha256sum | cut -c1-12
}

build_dependencies() {
  if [ -f "$prefix/complete" ]; then
    echo "cached in $prefix"
    return
  fi
  fetch_sources
  rm -rf "$prefix"
  unpack "$sdl_package" "$sdl_version" "$cache/work/sdl2-source"
  unpack "$openmpt_package" "$openmpt_version" "$cache/work/openmpt-source"
  build_library sdl2 SDL_SOURCE_DIR "$cache/work/sdl2-source"
  build_library openmpt OPENMPT_SOURCE_DIR "$cache/work/openmpt-source"
  rm -rf "$cache/work"
  touch "$prefix/complete"
}

build_show() {
  emcmake cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DDAWN_BUILD_TESTS=OFF \
    -DDAWN_BUILD_TOOLS=OFF -DDAWN_WEB_DEPENDENCIES="$prefix" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)" --target dawnsequence
}

prefix="$cache/sdl2-$sdl_version-openmpt-$openmpt_version-$(dependencies_key)"
step "install" install_tools
step "SDL2 and libopenmpt for the browser" build_dependencies
step "the show for the browser" build_show
echo "build-web.sh: $build_dir/dawnsequence.html ($SECONDS s)"
