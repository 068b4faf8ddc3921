#!/usr/bin/env bash
# Runs every benchmark and prints its figures: the native *_bench programs,
# then the Windows *_bench.exe programs under Wine on a virtual display.
# Figures only; nothing here passes or fails on a timing.
set -uo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$QUILLON_ROOT"
source scripts/wine-env.sh
quillon_cleanup_on_exit

shopt -s nullglob
for bench in "$QUILLON_BUILD"/native/bench/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench"
done

win_benches=("$QUILLON_BUILD"/win/*/*_bench.exe)
[ ${#win_benches[@]} -eq 0 ] && exit 0
wine_session_start || exit 1
for bench in "${win_benches[@]}"; do
  name="$(basename "$bench" .exe)"
  echo "== $name (under Wine)"
  # Output to a file: Wine's server must never hold one of our pipes.
  out="$QUILLON_BUILD/$name.txt"
  run_child timeout 900 "$WINE" "$bench" >"$out" 2>&1 </dev/null
  cat "$out"
done
