#!/usr/bin/env bash
# Fuzzes the calculation core and the table reader for longer than the test command does: every fuzz target at once,
# each for <seconds> (3600 unless given) from a random seed, on its committed seeds and on what
# earlier runs of this command found (<build>/fuzz/explore/<name>/corpus). Findings land in
# <build>/fuzz/explore/<name>/ (crash-*, leak-*, timeout-*); rerun one with
# <build>/fuzz/tests/fuzz/<name>_fuzz <file>. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELARIX_BUILD_DIR:-$top/build}
seconds=${1:-3600}
"$top/scripts/setup-debian.sh" test
cmake -S "$top" -B "$build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELARIX_BUILD_GUI=OFF -DVELARIX_BUILD_CLI=OFF -DVELARIX_BUILD_TESTS=OFF -DVELARIX_BUILD_BENCH=OFF \
  -DVELARIX_BUILD_FUZZ=ON
cmake --build "$build/fuzz" -j"${VELARIX_JOBS:-$(nproc)}"

pids=()
for name in number_text calculate table_reader; do
  work=$build/fuzz/explore/$name
  mkdir -p "$work"
  bash "$top/tests/fuzz/run_fuzzer.sh" explore "$build/fuzz/tests/fuzz/${name}_fuzz" \
    "$top/tests/fuzz/corpus/$name" "$work" "$seconds" >"$work/log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for name in number_text calculate table_reader; do
  echo "== $name: $(grep -E '^#[0-9]+ +DONE' "$build/fuzz/explore/$name/log" || echo 'stopped, see the log')"
  echo "   log and findings in $build/fuzz/explore/$name"
done
exit $status
