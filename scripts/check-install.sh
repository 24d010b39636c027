#!/usr/bin/env bash
# Checks what the show installs. `cmake --install` into a scratch prefix must give the program,
# a menu entry that desktop-file-validate accepts, the icons at their sizes, an AppStream
# description that appstreamcli accepts and a manual page that groff reads without a warning;
# the installed program must start and end cleanly on a virtual display; `cpack -G DEB` must
# give a package holding all of it whose dependencies were read from the program's libraries.
#
#   scripts/check-install.sh        uses build/ (or $BUILD_DIR), building the show if needed
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
app_id=org.dawnsequence.dawnsequence

"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" --show >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== cmake --install --prefix $prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
installed=(
  bin/dawnsequence
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  share/man/man6/dawnsequence.6
)
for size in 64 128 256; do
  installed+=("share/icons/hicolor/${size}x${size}/apps/dawnsequence.png")
done
for file in "${installed[@]}"; do
  [ -f "$prefix/$file" ] || fail "missing $file"
done
for size in 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/dawnsequence.png"
  [ -f "$icon" ] && ! file -b "$icon" | grep -q "^PNG image data, $size x $size," &&
    fail "$icon is not a ${size}x${size} PNG: $(file -b "$icon")"
done
[ -x "$prefix/bin/dawnsequence" ] || fail "bin/dawnsequence is not executable"

echo "== desktop-file-validate"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
echo "== groff (manual page)"
warnings="$(groff -man -ww -z "$prefix/share/man/man6/dawnsequence.6" 2>&1)"
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"

echo "== the manual page and the README name the options of --help, and no others"
options_in() { sed 's/\\-/-/g' "$@" | grep -o -- '--[a-z][a-z-]*' | sort -u; }
help_options="$("$prefix/bin/dawnsequence" --help | options_in)"
manual_options="$(options_in "$prefix/share/man/man6/dawnsequence.6")"
[ "$help_options" = "$manual_options" ] ||
  fail "options of --help and of the manual page differ: $(diff <(echo "$help_options") <(echo "$manual_options") | grep '^[<>]' | tr '\n' ' ')"
for option in $help_options; do
  grep -q -- "\`$option" "$root/README.md" || fail "the README does not name $option"
done

echo "== the installed program plays for 3 s and ends on SIGINT"
status=0
xvfb-run -a -s "-screen 0 640x480x24" \
  timeout --preserve-status -s INT 3 "$prefix/bin/dawnsequence" --no-sound >"$scratch/run.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { fail "the installed program exited $status"; cat "$scratch/run.log"; }

echo "== cpack -G DEB"
(cd "$build_dir" && cpack -G DEB -B "$scratch/package" >/dev/null)
debs=("$scratch"/package/*.deb)
deb="${debs[0]}"
if [ ! -f "$deb" ]; then
  fail "cpack made no .deb"
else
  echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
  [ "dawnsequence $(dpkg-deb -f "$deb" Version)" = "$("$prefix/bin/dawnsequence" --version)" ] ||
    fail "package version $(dpkg-deb -f "$deb" Version) is not the program's: $("$prefix/bin/dawnsequence" --version)"
  for library in libc6 libsdl2 libopenmpt libgl1 libglu1; do
    dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "Depends lacks $library"
  done
  contents="$(dpkg-deb -c "$deb")"
  for file in "${installed[@]}"; do
    grep -q " \./usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "check-install: $failures failed"
  exit 1
fi
echo "check-install: all passed"
