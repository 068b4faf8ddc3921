# Sourced by the run and test scripts: a private Wine prefix under build/,
# created once, with no Mono/Gecko prompts, no menu entries on the host for
# shortcuts that programs make, and quiet debug output.
QUILLON_ROOT="${QUILLON_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
QUILLON_BUILD="${QUILLON_BUILD:-build}"
case "$QUILLON_BUILD" in /*) ;; *) QUILLON_BUILD="$QUILLON_ROOT/$QUILLON_BUILD" ;; esac
export WINEPREFIX="$QUILLON_BUILD/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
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
    "$WINE" wineboot -i >"$QUILLON_BUILD/wineboot.log" 2>&1 || true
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
# whenever a managed window is hidden or destroyed. The given programs (test
# programs, by file name) get unmanaged windows; the driver reads the setting
# when a process starts, so it is written before any of them runs.
wine_unmanage_programs() {
  local reg="$WINEPREFIX/quillon-unmanaged.reg" name
  {
    printf 'REGEDIT4\r\n\r\n'
    for name in "$@"; do
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\r\n"Managed"="N"\r\n\r\n' "$name"
    done
  } >"$reg"
  "$WINE" regedit /S "$(winpath "$reg")" </dev/null >/dev/null 2>&1 || true
}

# Starts a virtual display and exports DISPLAY; sets XVFB_PID.
start_xvfb() {
  local n
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.1
      done
      return 0
    fi
  done
  echo "no free display number for Xvfb" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
}

# Unix path to the Windows form Wine shows it under (drive Z:).
winpath() { printf 'Z:%s' "$(realpath "$1" | sed 's#/#\\#g')"; }
