#!/usr/bin/env bash
# Runs every test suite and ends with one summary line; non-zero on any failure.
#   native: GoogleTest under CTest (store, file format, engine, number text, qvx)
#   asan:   the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#   windows: the real dialogs, in process, under Wine on a virtual display,
#            plus the end-to-end start of QuillonConverter.exe
set -uo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$QUILLON_ROOT"
source scripts/wine-env.sh

LOGS="$QUILLON_BUILD/test-logs"
rm -rf "$LOGS"; mkdir -p "$LOGS"
declare -a RESULTS=()
FAILED=0

record() {  # name, exit status
  if [ "$2" -eq 0 ]; then RESULTS+=("$1: passed"); else RESULTS+=("$1: FAILED"); FAILED=1; fi
}

echo "== native tests"
ctest --test-dir "$QUILLON_BUILD/native" --output-on-failure -j2 2>&1 | tee "$LOGS/native.log" | tail -n 15
record native "${PIPESTATUS[0]}"

echo "== native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$QUILLON_BUILD/asan" --output-on-failure -j2 2>&1 | tee "$LOGS/asan.log" | tail -n 15
record asan "${PIPESTATUS[0]}"

echo "== reader fuzzing, short pass (30 s)"
bash scripts/fuzz.sh 30 2>&1 | tee "$LOGS/fuzz.log" | tail -n 45
record fuzz "${PIPESTATUS[0]}"

echo "== Windows tests under Wine"
wine_prefix_init
start_xvfb
"$WINESERVER" -p >/dev/null 2>&1 </dev/null
export QUILLON_DIST_WIN="$(winpath "$QUILLON_BUILD/dist")"
# The look tests leave screenshots of the program's windows here (as BMP,
# turned into PNG below) for a person to look at.
SHOTS="$QUILLON_BUILD/screenshots"
rm -rf "$SHOTS"; mkdir -p "$SHOTS"
export QUILLON_SCREENSHOT_DIR="$(winpath "$SHOTS")"
shopt -s nullglob
win_tests=("$QUILLON_BUILD"/win/tests/win/*_tests.exe)
if [ ${#win_tests[@]} -eq 0 ]; then
  echo "no Windows test programs were built"
  record windows 1
fi
wine_unmanage_programs "${win_tests[@]##*/}"
for exe in "${win_tests[@]}"; do
  name="$(basename "$exe" .exe)"
  log="$LOGS/$name.log"
  # Output to a file: Wine's server must never hold one of our pipes.
  timeout 900 "$WINE" "$exe" --gtest_color=no >"$log" 2>&1 </dev/null
  status=$?
  grep -E '^\[  (PASSED|FAILED) |^\[==========\]|^\[  FAILED  \]' "$log" | tail -n 20
  if [ $status -ne 0 ]; then
    echo "--- $name exited with $status; last lines of $log:"
    tail -n 40 "$log"
  fi
  record "windows/$name" $status
done
"$WINESERVER" -k >/dev/null 2>&1 || true
stop_xvfb
for bmp in "$SHOTS"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f "$bmp"
done
[ -n "$(ls -A "$SHOTS")" ] && echo "screenshots of the program's windows: $SHOTS"

echo
echo "== Summary"
for r in "${RESULTS[@]}"; do echo "  $r"; done
if [ $FAILED -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED (logs in $LOGS)"; fi
exit $FAILED
