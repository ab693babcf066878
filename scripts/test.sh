#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every test, four ways:
# the tests as the program is built; the Windows build's tests under Wine (in <build>/windows);
# the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, LeakSanitizer on (in <build>/sanitize); and the fuzz targets of
# the calculation core, each on its committed seeds and then on a fixed number of inputs
# generated from a fixed seed, about a minute each (in <build>/fuzz). Fuzzing for longer is
# scripts/fuzz.sh. Last, the sources are checked against .clang-format. With
# VELARIX_TEST_REPRODUCIBLE=1 it then checks that the packages are reproducible
# (scripts/reproducible.sh).
# Every pass builds and tests with as many jobs as the machine has processors (nproc: under
# taskset, the ones it may use; VELARIX_JOBS=N sets another number) and prints its time at its
# end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELARIX_BUILD_DIR:-$top/build}
jobs=${VELARIX_JOBS:-$(nproc)}
export VELARIX_JOBS=$jobs
started=$SECONDS
pass_started=$SECONDS
# pass_done NAME: the time since the previous pass ended.
pass_done() {
  local took=$((SECONDS - pass_started))
  printf '=== %s: %d min %02d s\n' "$1" $((took / 60)) $((took % 60))
  pass_started=$SECONDS
}

"$top/scripts/setup-debian.sh" test
pass_done "Debian packages"

# The Linux builds take the distribution's flags with its hardening in full, as the packages do
# (debian/rules); not the Windows or fuzz builds, whose compilers and linkers differ.
hardened=(-DCMAKE_CXX_FLAGS="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) $(
            DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
          -DCMAKE_EXE_LINKER_FLAGS="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)")
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELARIX_BUILD_TESTS=ON -DVELARIX_BUILD_BENCH=ON "${hardened[@]}"
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
pass_done "plain pass"

# The Windows build (scripts/windows.sh) with its tests under Wine: the same tests where they
# apply, the calculations of this build compared bit for bit, and the installer end to end.
VELARIX_WINDOWS_BUILD_DIR="$build/windows" \
  VELARIX_LINUX_CALC_TRACE="$build/tools/calc_trace/velarix-calc-trace" "$top/scripts/windows.sh" --tests
ctest --test-dir "$build/windows/velarix" --output-on-failure -j"$jobs"
pass_done "Windows pass"

# Any sanitizer finding ends its test with a failure; leaks inside system libraries are
# suppressed, each with its reason, in tests/sanitizers/lsan.supp.
cmake -S "$top" -B "$build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELARIX_SANITIZE=ON \
  -DVELARIX_BUILD_TESTS=ON -DVELARIX_BUILD_BENCH=OFF "${hardened[@]}"
cmake --build "$build/sanitize" -j"$jobs"
# The tests that start the whole program on a virtual X server (and the package built from it)
# run in the plain pass only: they drive the same code paths as the offscreen tests, through the
# window manager and the accessibility bus, whose own libraries we do not sanitize.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$build/sanitize" --output-on-failure -j"$jobs" -LE package -E '_under_xvfb$'
pass_done "sanitizer pass"

cmake -S "$top" -B "$build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELARIX_BUILD_GUI=OFF -DVELARIX_BUILD_CLI=OFF -DVELARIX_BUILD_TESTS=OFF -DVELARIX_BUILD_BENCH=OFF \
  -DVELARIX_BUILD_FUZZ=ON
cmake --build "$build/fuzz" -j"$jobs"
ctest --test-dir "$build/fuzz" --output-on-failure -j"$jobs"
# The same numbers on every run of a commit: executions, coverage, corpus.
for log in "$build"/fuzz/tests/fuzz/*/log; do
  echo "$(basename "$(dirname "$log")"): $(sed -n -E 's/^(#[0-9]+[[:space:]]+DONE +cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\1/p' "$log")"
done
pass_done "fuzz pass"

"$top/scripts/check-format.sh"
pass_done "format check"

# Asked for (VELARIX_TEST_REPRODUCIBLE=1): the packages built twice from two clones at two paths,
# compared byte for byte (two more package builds).
if [ "${VELARIX_TEST_REPRODUCIBLE:-0}" = 1 ]; then
  "$top/scripts/reproducible.sh"
  pass_done "reproducibility check"
fi
took=$((SECONDS - started))
printf '=== all passes: %d min %02d s with %d jobs\n' $((took / 60)) $((took % 60)) "$jobs"
