#!/usr/bin/env bash
# Checks that every C and C++ file of the repository is formatted as .clang-format says,
# with clang-format 14 (other versions lay some lines out differently). Changes nothing;
# names each file that differs and exits 1. To format a file: clang-format-14 -i FILE.
#
#   scripts/check-format.sh               checks every tracked .h, .cpp and .c file
#   scripts/check-format.sh --self-test   fails unless the check rejects a misformatted line
#                                         and accepts the line formatted
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
format="${CLANG_FORMAT:-clang-format-14}"
command -v "$format" >/dev/null || { echo "check-format: $format not found (scripts/install-deps.sh test)"; exit 2; }

# Prints each file that differs from its formatted self; returns 1 when one does.
check() {
  local output
  if output="$("$format" --style=file --dry-run --Werror "$@" 2>&1)"; then
    return 0
  fi
  # clang-format names each file as "<file>:<line>:<column>: error: ..."
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$output" | cut -d: -f1 | sort -u |
    sed 's/^/format: /; s/$/ differs from .clang-format/' || true
  grep -qE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$output" || echo "format: $output"
  return 1
}

if [[ "${1:-}" == "--self-test" ]]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  cp "$root/.clang-format" "$scratch/"
  printf 'int twice(int value)\n{\n    return value * 2;\n}\n' >"$scratch/Good.cpp"
  printf 'int twice(int value)\n{\n  return   value*2;\n}\n' >"$scratch/Bad.cpp"
  check "$scratch/Good.cpp" >/dev/null || { echo "self-test: a formatted file fails the check"; exit 1; }
  if check "$scratch/Bad.cpp" >/dev/null; then
    echo "self-test: the check passed a misformatted line"
    exit 1
  fi
  echo "self-test: the check fails on a misformatted line, as it must"
  exit 0
fi

cd "$root"
mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c')
if check "${files[@]}"; then
  echo "format holds: ${#files[@]} files"
else
  exit 1
fi
