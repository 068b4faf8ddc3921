#!/usr/bin/env bash
# The test runner leaves nothing running, however it ends. Runs a cut-down
# scripts/run-tests.sh (its Windows suite only, one CTest test of its own that
# runs one test program under Wine through scripts/wine-run.sh, on a prefix,
# display and wineserver of its own) and ends it midway, once its
# virtual display, its wineserver and a test program are up: SIGTERM to its
# process group (a CI time-out), SIGINT to the group (Ctrl-C), SIGTERM to the
# runner alone (a kill by process id); and lets one run end by itself. After
# each, no process of that run may be left. Also: a virtual display that dies
# at once fails the start, loudly.
#   runner_cleanup_test.sh BUILD_ROOT PROGRAM    (PROGRAM: a *_tests program)
set -uo pipefail
ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_ROOT="$(realpath "$1")"
PROGRAM="$2"
WORK="$BUILD_ROOT/runner-cleanup-test"
PREFIX="$WORK/wineprefix"
FAILURES=0
# What earlier runs left for a look, except the prefix (made once, ~10 s).
mkdir -p "$WORK"
find "$WORK" -mindepth 1 -maxdepth 1 ! -name wineprefix -exec rm -rf {} +

# The cut-down run's CTest tests: the whole test program, through the wrapper.
mkdir -p "$WORK/ctest"
cat >"$WORK/ctest/CTestTestfile.cmake" <<CTEST
add_test($PROGRAM "bash" "$ROOT_DIR/scripts/wine-run.sh" "--build-root" "$BUILD_ROOT"
  "$BUILD_ROOT/win/tests/win/$PROGRAM.exe" "--gtest_color=no")
CTEST

fail() {
  echo "FAILED: $*"
  FAILURES=$((FAILURES + 1))
}

# Process ids of every process of the run marked $1: it carries the mark in its
# environment, or it is a Wine process of the run's prefix.
processes_of_run() {
  grep -lsxzF -e "QUILLON_CLEANUP_TEST_MARK=$1" -e "WINEPREFIX=$PREFIX" /proc/[0-9]*/environ |
    sed -n 's#^/proc/\([0-9]*\)/environ$#\1#p' | grep -vx "$$"
}

command_of() { tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline"; }

# True when the run marked $1 has its display, its wineserver and a test program up.
run_is_midway() {
  local pid command display=0 server=0 program=0
  for pid in $(processes_of_run "$1"); do
    command="$(command_of "$pid")"
    case "$command" in
      Xvfb*) display=1 ;;
      *wineserver*) server=1 ;;
      *"$PROGRAM.exe"*) program=1 ;;
    esac
  done
  [ $display = 1 ] && [ $server = 1 ] && [ $program = 1 ]
}

# Job control: each runner starts in a process group of its own, as under a
# terminal or a CI job, and does not start with SIGINT ignored (as background
# commands of a script otherwise do).
set -m

# Starts the cut-down runner; sets RUNNER_PID, which is also its process group.
start_runner() {  # mark
  env -u DISPLAY -u QUILLON_WINE_SESSION -u QUILLON_XVFB_PID -u QUILLON_WINE_BATCH -u QUILLON_WIN_TESTS \
    QUILLON_CLEANUP_TEST_MARK="$1" QUILLON_BUILD="$BUILD_ROOT" QUILLON_WINEPREFIX="$PREFIX" \
    QUILLON_TEST_SUITES=windows QUILLON_WIN_TEST_DIR="$WORK/ctest" \
    QUILLON_TEST_LOGS="$WORK/logs-$1" QUILLON_SCREENSHOTS="$WORK/screenshots-$1" \
    bash "$ROOT_DIR/scripts/run-tests.sh" >"$WORK/runner-$1.log" 2>&1 </dev/null &
  RUNNER_PID=$!
}

# Waits up to $2 seconds for process $1 to end; its exit status in RUNNER_STATUS.
wait_for_runner() {
  local i
  for i in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    RUNNER_STATUS=timeout
    return 1
  fi
  wait "$1"
  RUNNER_STATUS=$?
}

# Fails when any process of run $1 is still there a moment after the runner
# ended, and then ends them itself (by process id) so that nothing leaks.
expect_nothing_left() {
  local mark="$1" what="$2" left i pid
  for i in $(seq 1 30); do
    left="$(processes_of_run "$mark")"
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  fail "$what: processes of the run are still running:"
  for pid in $left; do echo "  $pid $(command_of "$pid")"; done
  for pid in $left; do kill -KILL "$pid" 2>/dev/null; done
  return 1
}

# The runner's last lines, and what the failed test cases of the program said.
show_runner_log() {
  sed 's/^/  runner: /' "$WORK/runner-$1.log" | tail -n 20
  grep -hE -A8 '(: Failure$|^\[  FAILED  \] [^ ]+\.)' "$WORK/logs-$1/$PROGRAM.log" 2>/dev/null |
    head -n 60 | sed 's/^/  program: /'
}

# A run ended midway by signal $2 sent to $3 ("group" or "runner"). The
# runner has to end with the signal's status, not a report of failed tests.
check_interrupted_run() {
  local mark="$1" signal="$2" target="$3" expected="$4" what="SIG$2 to the $3" i
  start_runner "$mark"
  for i in $(seq 1 1200); do
    run_is_midway "$mark" && break
    kill -0 "$RUNNER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! run_is_midway "$mark"; then
    fail "$what: the run never had its display, wineserver and $PROGRAM up"
    show_runner_log "$mark"
    kill -TERM -- "-$RUNNER_PID" 2>/dev/null
    wait_for_runner "$RUNNER_PID" 30
    expect_nothing_left "$mark" "$what"
    return
  fi
  if [ "$target" = group ]; then
    kill "-$signal" -- "-$RUNNER_PID"
  else
    kill "-$signal" "$RUNNER_PID"
  fi
  if ! wait_for_runner "$RUNNER_PID" 60; then
    fail "$what: the runner was still running 60 s later"
    kill -KILL "$RUNNER_PID"
  elif [ "$RUNNER_STATUS" -ne "$expected" ]; then
    fail "$what: the runner ended with status $RUNNER_STATUS instead of $expected"
    show_runner_log "$mark"
  fi
  expect_nothing_left "$mark" "$what" &&
    echo "$what midway: runner ended with status $RUNNER_STATUS, nothing of it left running"
}

# A run that ends by itself: the whole program, passing.
check_finished_run() {
  local mark="$1"
  start_runner "$mark"
  if ! wait_for_runner "$RUNNER_PID" 600; then
    fail "a run of $PROGRAM did not end within 600 s"
    kill -TERM -- "-$RUNNER_PID"
    wait_for_runner "$RUNNER_PID" 30
  elif [ "$RUNNER_STATUS" -ne 0 ] || ! grep -q '^ALL TESTS PASSED: windows 1/1$' "$WORK/runner-$mark.log"; then
    fail "a run of $PROGRAM did not pass as the one test of its suite (status $RUNNER_STATUS)"
    show_runner_log "$mark"
  fi
  expect_nothing_left "$mark" "a run that ended by itself" &&
    echo "a run that ended by itself: nothing of it left running"
}

# A stand-in Xvfb that ends at once: the start fails within seconds and says why.
check_dead_display() {
  local fake="$WORK/dead-xvfb" output status started
  mkdir -p "$fake"
  printf '#!/bin/sh\necho "cannot open the screen" >&2\nexit 1\n' >"$fake/Xvfb"
  chmod +x "$fake/Xvfb"
  started=$SECONDS
  output="$(PATH="$fake:$PATH" QUILLON_BUILD="$BUILD_ROOT" QUILLON_WINEPREFIX="$PREFIX" \
    bash -c 'source "$1/scripts/wine-env.sh" && start_xvfb && echo "DISPLAY=$DISPLAY"' _ "$ROOT_DIR" 2>&1)"
  status=$?
  if [ $status -eq 0 ]; then fail "a dead Xvfb: start_xvfb reported success: $output"; fi
  if [ $((SECONDS - started)) -gt 5 ]; then fail "a dead Xvfb: start_xvfb took $((SECONDS - started)) s"; fi
  if ! grep -q 'ERROR: the virtual display (Xvfb) ended at start with status 1' <<<"$output" ||
    ! grep -q 'cannot open the screen' <<<"$output"; then
    fail "a dead Xvfb: no clear message: $output"
  fi
  echo "a dead Xvfb: start fails at once with: $(head -n 1 <<<"$output")"
}

check_dead_display
check_interrupted_run "group-term-$$" TERM group 143
check_interrupted_run "group-int-$$" INT group 130
check_interrupted_run "runner-term-$$" TERM runner 143
check_finished_run "finished-$$"

if [ $FAILURES -ne 0 ]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "the runner cleaned up after itself in every case"
