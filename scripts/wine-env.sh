# Sourced by the run, test and bench scripts and by the Wine wrapper the
# Windows tests run through: a private Wine prefix under build/ (created once,
# with no Mono/Gecko prompts, no menu entries on the host for shortcuts that
# programs make, and quiet debug output), a virtual display, and the cleanup
# of everything a script started, on any exit.
QUILLON_ROOT="${QUILLON_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
QUILLON_BUILD="${QUILLON_BUILD:-build}"
case "$QUILLON_BUILD" in /*) ;; *) QUILLON_BUILD="$QUILLON_ROOT/$QUILLON_BUILD" ;; esac
export QUILLON_BUILD
export WINEPREFIX="${QUILLON_WINEPREFIX:-$QUILLON_BUILD/wineprefix}"
export WINEARCH=win64
# Wine's own debug channels stay quiet unless QUILLON_WINEDEBUG asks for some
# (e.g. +loaddll,+seh to see which module a crash is in).
export WINEDEBUG=${QUILLON_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
[ -x "$WINE" ] || WINE="$(command -v wine64 || command -v wine)"
[ -x "$WINESERVER" ] || WINESERVER="$(command -v wineserver)"

# Creates the prefix the first time (about 10 s). Output goes to a file, never
# to a pipe: wineserver inherits it and would keep the pipe open.
wine_prefix_init() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >"$QUILLON_BUILD/wineboot.log" 2>&1 </dev/null || true
    "$WINESERVER" -w
  fi
  wine_prefix_fonts
}

# Wine does not find its own Marlett font where the Debian package puts it;
# Marlett draws the skin's check and radio marks and the caption buttons.
# Copied into the prefix once.
wine_prefix_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  for font in marlett.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ] && [ ! -f "$fonts/$font" ]; then
      cp "/usr/share/wine/fonts/$font" "$fonts/$font"
    fi
  done
}

# Without a window manager, Wine's X11 driver waits up to two seconds for one
# whenever a managed window is hidden or destroyed; every dialog and message
# box of a test would pay that. The given programs (test programs, by file
# name) get unmanaged windows; the program itself stays managed. The driver
# reads the setting when a process starts, so it must be in the prefix before
# the first run of a program: in a fresh prefix, a setting a program made for
# itself would only help its next run. This is the one place that writes it.
# Names already written to this prefix are skipped (regedit costs a Wine start).
wine_unmanage_programs() {
  local reg="$WINEPREFIX/quillon-unmanaged.reg" name missing=()
  for name in "$@"; do
    grep -qF "\\AppDefaults\\$name\\" "$reg" 2>/dev/null || missing+=("$name")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  {
    printf 'REGEDIT4\r\n\r\n'
    for name in "$@"; do
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\r\n"Managed"="N"\r\n\r\n' "$name"
    done
  } >"$reg.new"
  "$WINE" regedit /S "$(winpath "$reg.new")" </dev/null >/dev/null 2>&1 &&
    mv "$reg.new" "$reg"
}

# Starts a virtual display; exports DISPLAY and QUILLON_XVFB_PID, sets
# XVFB_PID. Xvfb picks a free display number itself and writes it to the file
# descriptor given with -displayfd once it accepts clients. Fails loudly, with
# Xvfb's own output, when Xvfb ends or does not report a display in 10 s.
start_xvfb() {
  local ready log number="" status
  ready="$(mktemp "${TMPDIR:-/tmp}/quillon-xvfb.XXXXXX")"
  log="$ready.log"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >"$log" 2>&1 </dev/null &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    # Xvfb writes the number and its newline at once: a full line is all of it.
    if IFS= read -r number <"$ready" && [ -n "$number" ]; then break; fi
    number=""
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      wait "$XVFB_PID"
      status=$?
      echo "ERROR: the virtual display (Xvfb) ended at start with status $status. Its output:" >&2
      sed 's/^/  Xvfb: /' "$log" >&2
      rm -f "$ready" "$log"
      XVFB_PID=""
      return 1
    fi
    sleep 0.1
  done
  rm -f "$ready"
  if [ -z "$number" ]; then
    echo "ERROR: the virtual display (Xvfb) reported no display number within 10 s. Its output:" >&2
    sed 's/^/  Xvfb: /' "$log" >&2
    rm -f "$log"
    stop_xvfb
    return 1
  fi
  rm -f "$log"
  export DISPLAY=":$number" QUILLON_XVFB_PID="$XVFB_PID"
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

# True while the virtual display this run started (or was handed) is alive;
# says loudly otherwise.
display_alive() {
  if [ -n "${QUILLON_XVFB_PID:-}" ] && ! kill -0 "$QUILLON_XVFB_PID" 2>/dev/null; then
    echo "ERROR: the virtual display (Xvfb, process $QUILLON_XVFB_PID, DISPLAY=$DISPLAY) has died" >&2
    return 1
  fi
}

# A Wine session of our own: the prefix, a virtual display and a persistent
# wineserver started with no pipes of ours (it inherits its starter's output
# and would hold a pipe open). Call quillon_cleanup_on_exit first: the cleanup
# ends all three. Exports QUILLON_WINE_SESSION so that the Windows test
# wrapper runs its programs in this session instead of starting its own.
wine_session_start() {
  QUILLON_OWNS_WINESERVER=1
  wine_prefix_init || return 1
  start_xvfb || return 1
  "$WINESERVER" -p >/dev/null 2>&1 </dev/null
  export QUILLON_WINE_SESSION="$$"
}

# The process ids of every descendant of process $1, parents before children.
descendants_of() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants_of "$child"
  done
}

# Ends what this script started: its child processes (and theirs), by process
# id; the wineserver of our prefix when we started it, which ends every Wine
# process of the prefix, including those that left our process tree; then the
# virtual display; and removes the files named in QUILLON_TEMP_FILES. Runs once, on any exit; a second signal does not cut it short.
quillon_cleanup() {
  local status=$? pid survivors=()
  trap '' INT TERM HUP
  trap - EXIT
  local children
  children="$(descendants_of $$)"
  for pid in $children; do
    [ "$pid" = "${XVFB_PID:-}" ] || kill -TERM "$pid" 2>/dev/null || true
  done
  if [ "${QUILLON_OWNS_WINESERVER:-0}" = 1 ]; then
    timeout 20 "$WINESERVER" -k >/dev/null 2>&1 </dev/null || true
    timeout 20 "$WINESERVER" -w >/dev/null 2>&1 </dev/null || true
  fi
  stop_xvfb
  for _ in $(seq 1 50); do
    survivors=()
    for pid in $children; do kill -0 "$pid" 2>/dev/null && survivors+=("$pid"); done
    [ ${#survivors[@]} -eq 0 ] && break
    sleep 0.1
  done
  for pid in "${survivors[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "${QUILLON_TEMP_FILES[@]}"
  exit "$status"
}

# Installs the cleanup for every way the script can end: normal exit, error,
# Ctrl-C (SIGINT), a CI time-out or kill (SIGTERM), a closed terminal (SIGHUP).
quillon_cleanup_on_exit() {
  QUILLON_TEMP_FILES=()
  trap quillon_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
}

# Runs a command as a background child and waits for it, so that a signal to
# this script runs its cleanup at once instead of after the command ends (bash
# runs traps only between foreground commands). Returns the command's status.
run_child() {
  "$@" &
  wait $!
}

# Unix path to the Windows form Wine shows it under (drive Z:).
winpath() { printf 'Z:%s' "$(realpath "$1" | sed 's#/#\\#g')"; }
