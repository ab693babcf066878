#!/usr/bin/env bash
# Runs one fuzz target for a while: new inputs go to <work>/corpus, findings to <work>/, the
# committed seeds are only read. Usage: run_fuzzer.sh <target> <seeds> <work> <seconds>
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus"
# A calculation runs at most a few tenths of a second (slower under the sanitizers); far
# longer counts as a hang.
exec "$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -max_len=12000 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
