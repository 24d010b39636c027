#!/usr/bin/env bash
# Builds the show, its tools and its tests with AddressSanitizer and UBSan into a folder of
# their own and runs the whole test suite under them, LeakSanitizer on. Exits non-zero on any
# finding. As in scripts/test.sh, the tests run on a private virtual display (Xvfb, with
# Mesa's software renderer) even when a desktop is there, so a machine with $DISPLAY set runs
# them the same as one without; only --real-display runs them on $DISPLAY.
#
#   scripts/sanitize.sh [--real-display] [ctest arguments...]      e.g. scripts/sanitize.sh -R Loader
#
# BUILD_DIR      build folder (default build-sanitize/ in the repository, which git ignores)
# CC, CXX        compilers (default gcc and g++; clang and clang++ work as well)
# SANITIZE_JOBS  parallel build and test jobs (default 2)
# SANITIZE_TOOLS ON (default) also builds and tests the artwork and soundtrack generators
# The benchmarks are left out: nothing here runs them.
#
# The suppression files in tests/sanitize/ name only third-party libraries (the GL driver,
# X11, SDL): what they keep at exit is theirs to free. The tests run with
# tests/sanitize/KeepModulesLoaded.c preloaded, so that the GL driver stays mapped until the
# leak check and its blocks are not mistaken for leaks of the program (see that file).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-sanitize}"
jobs="${SANITIZE_JOBS:-2}"
suppressions="$root/tests/sanitize"
real_display=0
if [ "${1:-}" = "--real-display" ]; then
  real_display=1
  shift
fi

# Test discovery runs the test programs during the build, so the options apply from here on.
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:abort_on_error=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1:suppressions=$suppressions/asan.supp"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$suppressions/ubsan.supp"

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${CC:-gcc}" -DCMAKE_CXX_COMPILER="${CXX:-g++}" \
  -DDAWN_SANITIZE=ON -DDAWN_BUILD_TESTS=ON -DDAWN_BUILD_BENCHMARKS=OFF \
  -DDAWN_BUILD_TOOLS="${SANITIZE_TOOLS:-ON}" >/dev/null
cmake --build "$build_dir" -j"$jobs"

keep_modules="$build_dir/keep-modules-loaded.so"
"${CC:-gcc}" -shared -fPIC -O2 -o "$keep_modules" "$suppressions/KeepModulesLoaded.c"

cd "$build_dir"
export LD_PRELOAD="$keep_modules${LD_PRELOAD:+:$LD_PRELOAD}"
ctest_command=(ctest --output-on-failure -j"$jobs" "$@")
if [ "$real_display" -eq 1 ]; then
  "${ctest_command[@]}"
else
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 640x480x24" "${ctest_command[@]}"
fi
