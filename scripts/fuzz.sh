#!/usr/bin/env bash
# Builds the picture decoders' libFuzzer targets with clang and runs each one for a bounded
# time. Exits non-zero when a target finds a crash, leak, hang or failed check; its input is
# kept under the work folder (artifacts/) for replaying: <target binary> <input file>.
#
#   scripts/fuzz.sh [seconds per target]      default 30
#
# BUILD_DIR   clang build (default build-fuzz/ in the repository, which git ignores)
# FUZZ_WORK   corpora, seeds and findings (default fuzz-work/ in the build folder, so that
#             two clones never share one; kept between runs)
# FUZZ_JOBS   parallel build jobs (default 2)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
build_dir="${BUILD_DIR:-$root/build-fuzz}"
work="${FUZZ_WORK:-$build_dir/fuzz-work}"
jobs="${FUZZ_JOBS:-2}"
targets=(tga_data tga_file pcx_file)

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDAWN_FUZZ=ON -DDAWN_BUILD_TESTS=ON -DDAWN_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build_dir" -j"$jobs" --target dawn_fuzz_seeds "${targets[@]/#/dawn_fuzz_}"

fuzz_dir="$build_dir/tests/fuzz"
mkdir -p "$work/artifacts"
"$fuzz_dir/dawn_fuzz_seeds" "$work/seeds"

failed=()
for target in "${targets[@]}"; do
  corpus="$work/corpus/$target"
  log="$work/$target.log"
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  status=0
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$fuzz_dir/dawn_fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
      "$corpus" "$work/seeds/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "   runs ${runs:-?}, ${speed:-?} exec/s, corpus $(find "$corpus" -type f | wc -l) files" \
       "($(du -sb "$corpus" | cut -f1) bytes)"
  if [ "$status" -ne 0 ]; then
    echo "   FINDING (exit $status); log: $log"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|artifact_prefix|Test unit written)" "$log" | head -n 10 || true
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "findings in: ${failed[*]} (inputs in $work/artifacts)"
  exit 1
fi
echo "no findings"
