#!/usr/bin/env bash
# Runs one Windows program under Wine. CTest runs the Windows tests, and their
# discovery (--gtest_list_tests), through it: it is the cross-compiling
# emulator of the Windows build.
#   wine-run.sh [--build-root BUILD] PROGRAM.exe [ARGUMENTS...]
# Inside a run of scripts/run-tests.sh (QUILLON_WINE_SESSION set) the program
# runs in that run's prefix, display and wineserver. On its own (ctest -R from
# a shell) it starts all three and ends them when the program ends.
#
# A Wine process costs seconds to start, and there are hundreds of test
# cases; so inside a run of scripts/run-tests.sh (QUILLON_WINE_BATCH names a
# folder) a test program starts once, not once per case: the first of its
# cases that CTest runs runs the whole program and keeps its output there, and
# every case reports its own result from that output. A case the program never
# reached (it ended before) runs on its own.
#
# The program's output goes to a file first (never to a pipe that a Wine
# process could inherit and hold open), then to stdout, and with
# QUILLON_TEST_LOGS set also to PROGRAM.log there. Screenshots the program
# leaves as BMP files are turned into PNG.
set -uo pipefail
if [ "${1:-}" = --build-root ]; then
  export QUILLON_BUILD="$2"
  shift 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
quillon_cleanup_on_exit
exe="$1"
shift
name="$(basename "$exe")"
program="${name%.exe}"
# Below CTest's own time limit, so that this script always cleans up itself.
time_limit=1100

# The single test case a --gtest_filter names, if it names exactly one.
single_case() {
  local arg filter=""
  for arg in "$@"; do
    case "$arg" in --gtest_filter=*) filter="${arg#--gtest_filter=}" ;; esac
  done
  case "$filter" in "" | *[*?:-]*) return 1 ;; esac
  printf '%s' "$filter"
}

# The arguments without the case filter: the whole program.
without_filter() {
  local arg
  for arg in "$@"; do
    case "$arg" in --gtest_filter=* | --gtest_also_run_disabled_tests) ;; *) printf '%s\0' "$arg" ;; esac
  done
}

# Runs the program with the given arguments into file $1; returns its status.
run_program() {
  local out="$1"
  shift
  run_child timeout "$time_limit" "$WINE" "$exe" "$@" >"$out" 2>&1 </dev/null
  local status=$?
  [ $status -eq 124 ] && echo "$name: ended after $time_limit s by wine-run.sh's time limit" >>"$out"
  if [ -n "${QUILLON_TEST_LOGS:-}" ]; then
    cat "$out" >>"$QUILLON_TEST_LOGS/$program.log"
  fi
  convert_screenshots
  return $status
}

convert_screenshots() {
  local bmp
  shopt -s nullglob
  for bmp in "$shots"/*.bmp; do
    convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f "$bmp"
  done
  shopt -u nullglob
}

# Reports case $1 from the whole program's output: its lines, and its result
# as the exit status (2: the program never reached it).
report_case_from() {
  local output="$1" test="$2" status_file="$3"
  awk -v test="$test" '
    BEGIN { run = "[ RUN      ] " test; state = "absent" }
    { sub(/\r$/, "") }
    state == "absent" && $0 == run { state = "running" }
    state == "running" {
      print
      if (index($0, "[       OK ] " test " ") == 1 || index($0, "[  SKIPPED ] " test " ") == 1) { state = "passed"; exit }
      if (index($0, "[  FAILED  ] " test) == 1) { state = "failed"; exit }
    }
    END {
      if (state == "passed") exit 0
      if (state == "failed") exit 1
      if (state == "running") exit 3
      exit 2
    }' "$output"
  case $? in
    0) return 0 ;;
    1) return 1 ;;
    3)
      echo "$name ended during this test (exit status $(cat "$status_file")); its last lines:"
      tail -n 20 "$output"
      return 1
      ;;
    *) return 2 ;;
  esac
}

if [ -n "${QUILLON_WINE_SESSION:-}" ]; then
  display_alive || exit 1
else
  wine_session_start || exit 1
fi
wine_unmanage_programs "$name"

shots="${QUILLON_SCREENSHOTS:-$QUILLON_BUILD/screenshots}"
mkdir -p "$shots"
export QUILLON_DIST_WIN QUILLON_SCREENSHOT_DIR
QUILLON_DIST_WIN="$(winpath "$QUILLON_BUILD/dist")"
QUILLON_SCREENSHOT_DIR="$(winpath "$shots")"

if [ -n "${QUILLON_WINE_BATCH:-}" ] && test="$(single_case "$@")"; then
  whole="$QUILLON_WINE_BATCH/$program.out"
  if [ ! -f "$whole" ]; then
    mapfile -d '' whole_arguments < <(without_filter "$@")
    run_program "$whole.part" "${whole_arguments[@]}"
    echo $? >"$whole.status"
    mv "$whole.part" "$whole"
  fi
  report_case_from "$whole" "$test" "$whole.status"
  status=$?
  [ $status -ne 2 ] && exit $status
fi

out="$(mktemp "${TMPDIR:-/tmp}/quillon-wine-run.XXXXXX")"
QUILLON_TEMP_FILES+=("$out")
run_program "$out" "$@"
status=$?
cat "$out"
exit $status
