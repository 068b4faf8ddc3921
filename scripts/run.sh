#!/usr/bin/env bash
# Starts QuillonConverter.exe under Wine from build/dist. Without an X display it
# uses a virtual one, saves a screenshot of the main window to
# build/screenshot.png and ends.
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$QUILLON_ROOT"
source scripts/wine-env.sh
wine_prefix_init

cd "$QUILLON_BUILD/dist"
if [ -n "${DISPLAY:-}" ] && [ "${QUILLON_SCREENSHOT:-0}" != 1 ]; then
  exec "$WINE" QuillonConverter.exe
fi

quillon_cleanup_on_exit
wine_session_start
# The desktop window draws frames and captions, which a bare Xvfb has none of.
"$WINE" explorer /desktop=Quillon,800x640 QuillonConverter.exe >/dev/null 2>&1 </dev/null &
for i in $(seq 1 60); do
  sleep 0.5
  if xwininfo -root -tree 2>/dev/null | grep -q 'Quillon'; then break; fi
done
sleep 3
shot="$QUILLON_BUILD/screenshot.png"
import -window root -crop 800x640+0+0 +repage "$shot"
echo "No display: the main window ran on a virtual one; its screenshot is $shot"
