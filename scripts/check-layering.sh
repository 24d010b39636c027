#!/usr/bin/env bash
# Checks that every subsystem folder includes only its own headers and those of folders
# below it. From the top:
#   app > runner > scenes > engine > overlay, texture > platform, image, audio > process
#   > resources > list
# Folders on one line stand side by side and include none of each other.
# tools/ may include any of them, tests/ anything; nothing outside a tests/ folder includes
# from tests/, so the show and its tools build without the tests. Exits 1 and names each
# include that breaks this.
# CMake, for its part, lets a library see only the headers of the libraries it links
# (cmake/IncludeRoot.cmake); this script checks that those links run downwards.
#
#   scripts/check-layering.sh [ROOT]     checks the tree at ROOT (default: this repository)
#   scripts/check-layering.sh --self-test
#                                        plants a violation in a copy of this tree and
#                                        fails unless the check catches it
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

declare -A level=(
  [list]=0 [resources]=1 [process]=2 [platform]=3 [image]=3 [audio]=3 [texture]=4 [overlay]=4
  [engine]=5 [scenes]=6 [runner]=7 [app]=8
)
# Edges that break the order on purpose; the README's layout section says why.
declare -A allowed=(
  ["platform/GLWindow.cpp image/Image.h"]="the window decodes its own program icon"
)

check() {
  local root="$1" failures=0 edges=0 files=0
  local file folder line target targetFolder targetLevel
  while IFS= read -r file; do
    files=$((files + 1))
    folder="${file%%/*}"
    while IFS= read -r line; do
      target="${line#*\"}"
      target="${target%%\"*}"
      targetFolder="${target%%/*}"
      [[ "$target" == */* && "$targetFolder" != "$folder" ]] || continue
      if [[ -v "level[$targetFolder]" ]]; then
        targetLevel="${level[$targetFolder]}"
      else
        targetLevel=99 # tests/, tools/ or an unknown folder: above everything
      fi
      edges=$((edges + 1))
      if ((targetLevel >= level[$folder])) && [[ ! -v "allowed[$file $target]" ]]; then
        echo "layering: $file includes $target ($targetFolder is not below $folder)"
        failures=$((failures + 1))
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$file" || true)
  done < <(cd "$root" && for folder in "${!level[@]}"; do
             [[ -d "$folder" ]] && find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \)
           done | sort)
  # Test support stays with the tests: no product or tool source includes it.
  while IFS= read -r file; do
    files=$((files + 1))
    while IFS= read -r line; do
      target="${line#*\"}"
      target="${target%%\"*}"
      echo "layering: $file includes $target (only tests include tests/)"
      failures=$((failures + 1))
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"tests/' "$root/$file" || true)
  done < <(cd "$root" && [[ -d tools ]] && find tools -type f \( -name '*.h' -o -name '*.cpp' \) -not -path '*/tests/*' | sort)
  if ((failures > 0)); then
    echo "layering: $failures include(s) break the layering"
    return 1
  fi
  echo "layering holds: $files files, $edges includes across folders"
}

if [[ "${1:-}" == "--self-test" ]]; then
  copy="$(mktemp -d)"
  trap 'rm -rf "$copy"' EXIT
  root="$(cd "$here/.." && pwd)"
  for folder in "${!level[@]}" tools; do
    cp -r "$root/$folder" "$copy/"
  done
  check "$copy" >/dev/null || { echo "self-test: the clean tree fails the check"; exit 1; }
  # An overlay that reaches up into the engine, and a folder that includes its neighbour.
  printf '#include "engine/Demo.h"\n' >"$copy/overlay/Planted.cpp"
  printf '#include "texture/TextureManager.h"\n' >"$copy/overlay/Neighbour.h"
  # A tool that borrows test support.
  printf '#include "tests/support/GLTestWindow.h"\n' >"$copy/tools/capture/Borrowed.cpp"
  if output="$(check "$copy")"; then
    echo "self-test: the check passed a tree with planted violations"
    exit 1
  fi
  echo "$output"
  grep -q "overlay/Planted.cpp includes engine/Demo.h" <<<"$output"
  grep -q "overlay/Neighbour.h includes texture/TextureManager.h" <<<"$output"
  grep -q "tools/capture/Borrowed.cpp includes tests/support/GLTestWindow.h" <<<"$output"
  echo "self-test: the check fails on planted violations, as it must"
  exit 0
fi

check "${1:-$here/..}"
