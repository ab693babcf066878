#!/usr/bin/env bash
# Runs one fuzz target on its committed seeds, which it only reads; findings land in <work>/.
#   run_fuzzer.sh fixed <target> <seeds> <work> <runs>
#     The test: the seeds, then <runs> generated inputs from a fixed seed, the same inputs on
#     every machine, so a commit passes or fails the same way everywhere. New inputs go to
#     <work>/corpus, emptied first, so that no earlier run changes this one; the output also
#     to <work>/log.
#   run_fuzzer.sh explore <target> <seeds> <work> <seconds>
#     Fuzzing for a wall-clock time from a random seed; new inputs collect in <work>/corpus
#     from run to run.
set -euo pipefail
mode=$1 target=$2 seeds=$3 work=$4 amount=$5
# A calculation runs at most a few tenths of a second (slower under the sanitizers); a minute
# counts as a hang.
common=(-timeout=60 -rss_limit_mb=4096 -max_len=12000 -print_final_stats=1 -artifact_prefix="$work/")
case $mode in
  fixed)
    rm -rf "$work/corpus"
    mkdir -p "$work/corpus"
    # -use_cmp=0: the values the code compares include addresses (libstdc++ orders pointers as
    # integers), which move with address space randomisation; mutations built from them would
    # differ from run to run. -reload=0: the new inputs are not read back on a timer.
    "$target" -runs="$amount" -seed=1 -use_cmp=0 -reload=0 "${common[@]}" "$work/corpus" "$seeds" 2>&1 |
      tee "$work/log"
    ;;
  explore)
    mkdir -p "$work/corpus"
    exec "$target" -max_total_time="$amount" "${common[@]}" "$work/corpus" "$seeds"
    ;;
  *)
    echo "run_fuzzer.sh: unknown mode '$mode' (fixed or explore)" >&2
    exit 2
    ;;
esac
