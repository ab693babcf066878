#!/usr/bin/env bash
# Fuzzes the calculation core, the table reader, the pipe catalogues and velarix-cli's command
# line for longer than the test command does: every fuzz target at once, each for <seconds> (3600
# unless given) from a
# random seed, on its committed seeds and on what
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
targets="number_text calculate table_reader catalogue command_line"
for name in $targets; do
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
# libFuzzer ends a finished run with "#<runs><TAB>DONE ..." and a finding with "Test unit written
# to <file>"; anything else (killed, out of memory before a unit was written) is neither.
for name in $targets; do
  log=$build/fuzz/explore/$name/log
  # The final statistics where libFuzzer wrote them, else its last status line.
  runs=$(sed -n -E 's/^stat::number_of_executed_units: ([0-9]+)$/\1/p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n -E 's/^#([0-9]+)[[:space:]].*/\1/p' "$log" | tail -n 1)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  finding=$(sed -n -E 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -n 1)
  if [ -n "$finding" ]; then
    echo "== $name: stopped by a finding after ${runs:-?} runs: $finding"
  elif [ -n "$done_line" ]; then
    echo "== $name: finished, no finding: $(echo "$done_line" | tr -s '[:space:]' ' ')"
  else
    echo "== $name: stopped without a finding or a finished run after ${runs:-?} runs, see the log"
  fi
  echo "   log and findings in $build/fuzz/explore/$name"
done
exit $status
