#!/usr/bin/env bash
# Runs every test suite through CTest and ends with one summary line; non-zero
# on any failure.
#   native:  the native tests (store, file format, engine, number text, qvx)
#   asan:    the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz:    a 30-second pass of the database reader's fuzzer
#   windows: the real dialogs, in process, under Wine on a virtual display, the
#            end-to-end starts of QuillonConverter.exe, and this script's own
#            cleanup test; every test case is a CTest test of build/win
#            (ctest --test-dir build/win -R NAME runs one)
# Logs go to $QUILLON_BUILD/test-logs (one per suite, one per Windows test
# program), screenshots of the program's windows to $QUILLON_BUILD/screenshots.
#
# A cut-down run (the cleanup test uses one): QUILLON_TEST_SUITES picks suites
# ("native asan fuzz windows"), QUILLON_WIN_TESTS a CTest regular expression
# for the Windows tests, QUILLON_WIN_TEST_DIR another CTest folder for them;
# QUILLON_TEST_LOGS and QUILLON_SCREENSHOTS move the logs and the screenshots.
#
# Whatever ends this script (a failure, Ctrl-C, a CI time-out's SIGTERM), it
# ends its virtual display, its wineserver and every process it started.
set -uo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$QUILLON_ROOT"
source scripts/wine-env.sh
quillon_cleanup_on_exit

SUITES="${QUILLON_TEST_SUITES:-native asan fuzz windows}"
LOGS="${QUILLON_TEST_LOGS:-$QUILLON_BUILD/test-logs}"
SHOTS="${QUILLON_SCREENSHOTS:-$QUILLON_BUILD/screenshots}"
rm -rf "$LOGS" "$SHOTS"
mkdir -p "$LOGS" "$SHOTS"
export QUILLON_TEST_LOGS="$LOGS" QUILLON_SCREENSHOTS="$SHOTS"

declare -a RESULTS=()
FAILED=0

# Records a suite's outcome: name, exit status, and its CTest log if any, from
# whose summary line the counts are taken.
record() {
  local name="$1" status="$2" log="${3:-}" counts="" failed total
  if [ -n "$log" ]; then
    read -r failed total < <(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)
    if [ -n "${total:-}" ]; then
      counts=" $((total - failed))/$total"
    else
      counts=" no tests ran"
      status=1
    fi
  fi
  if [ "$status" -eq 0 ]; then
    RESULTS+=("$name$counts")
  else
    RESULTS+=("$name$counts FAILED")
    FAILED=1
  fi
}

# The part of a CTest log from its summary line on: counts, failed tests, times.
ctest_summary() { sed -n '/tests passed, /,$p' "$1"; }

run_native_suite() {  # name, build folder, extra environment
  local name="$1" dir="$2" log="$LOGS/$1.log"
  shift 2
  run_child env "$@" ctest --test-dir "$dir" --output-on-failure -j2 >"$log" 2>&1
  local status=$?
  ctest_summary "$log"
  record "$name" "$status" "$log"
}

run_windows_suite() {
  local log="$LOGS/windows.log" filter=() tests="${QUILLON_WIN_TEST_DIR:-$QUILLON_BUILD/win}"
  [ -n "${QUILLON_WIN_TESTS:-}" ] && filter=(-R "$QUILLON_WIN_TESTS")
  if [ ! -f "$tests/CTestTestfile.cmake" ]; then
    echo "no Windows tests were built (make win)"
    record windows 1
    return
  fi
  wine_session_start || { record windows 1; return; }
  local programs=("$QUILLON_BUILD"/win/tests/win/*_tests.exe)
  wine_unmanage_programs "${programs[@]##*/}"
  # Each test program runs once, for all its cases (see scripts/wine-run.sh).
  QUILLON_WINE_BATCH="$(mktemp -d "${TMPDIR:-/tmp}/quillon-wine-batch.XXXXXX")"
  export QUILLON_WINE_BATCH
  QUILLON_TEMP_FILES+=("$QUILLON_WINE_BATCH")
  # Serial: the tests share one display, its focus and its cursor. The output
  # shows each test as it ends; a failed one's output follows it.
  run_child ctest --test-dir "$tests" --output-on-failure "${filter[@]}" \
    --output-log "$log"
  local status=$?
  display_alive || status=1
  record windows "$status" "$log"
}

for suite in $SUITES; do
  case "$suite" in
    native)
      echo "== native tests"
      run_native_suite native "$QUILLON_BUILD/native"
      ;;
    asan)
      echo "== native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
      run_native_suite asan "$QUILLON_BUILD/asan" ASAN_OPTIONS=detect_leaks=1 \
        UBSAN_OPTIONS=print_stacktrace=1
      ;;
    fuzz)
      echo "== reader fuzzing, short pass (30 s)"
      run_child bash scripts/fuzz.sh 30 >"$LOGS/fuzz.log" 2>&1
      status=$?
      tail -n 45 "$LOGS/fuzz.log"
      record fuzz "$status"
      ;;
    windows)
      echo "== Windows tests under Wine"
      run_windows_suite
      ;;
    *)
      echo "unknown test suite: $suite" >&2
      record "$suite" 1
      ;;
  esac
done

shopt -s nullglob
shots=("$SHOTS"/*)
[ ${#shots[@]} -gt 0 ] && echo "screenshots of the program's windows: $SHOTS"

echo
echo "== Summary"
for r in "${RESULTS[@]}"; do echo "  $r"; done
summary="$(printf '%s, ' "${RESULTS[@]}")"
summary="${summary%, }"
if [ $FAILED -eq 0 ]; then
  echo "ALL TESTS PASSED: $summary"
else
  echo "SOME TESTS FAILED: $summary (logs in $LOGS)"
fi
exit $FAILED
