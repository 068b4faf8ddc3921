#!/usr/bin/env bash
# Fuzzes the .qvx reader for a while:   scripts/fuzz.sh [SECONDS]   (default 600,
# or FUZZ_SECONDS). Builds the libFuzzer target with clang++ (AddressSanitizer,
# UndefinedBehaviorSanitizer) into $QUILLON_BUILD/fuzz, seeds it with the
# native build's factory database (cut to 16 KB) and small generated files,
# and runs one fuzzing process at low priority. The corpus it grows is kept
# there for the next run. Exits non-zero on a finding, which is saved in
# $QUILLON_BUILD/fuzz/findings/ (replay one with: qvx_reader_fuzzer FILE).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$QUILLON_ROOT"

seconds="${1:-${FUZZ_SECONDS:-600}}"
build="${QUILLON_BUILD:-build}"
fuzz="$build/fuzz"
factory="$build/native/resources/data/data.qvx"

cmake -S fuzz -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz" -j "${JOBS:-2}" | grep -v -e '^\[' -e '^ninja: no work to do' || true
if [ ! -f "$factory" ]; then
  echo "fuzz: $factory is missing; build the native tree first (make native)" >&2
  exit 2
fi

# Inputs of up to 16 KB reach every path of the reader; larger ones only run
# slower. The factory database is seeded cut to that size.
max_len=16384
mkdir -p "$fuzz/seeds" "$fuzz/corpus" "$fuzz/findings"
"$fuzz/qvx_fuzz_seeds" "$fuzz/seeds" "$factory" "$max_len"

# -malloc_limit_mb: a single allocation that large for inputs of at most 16 KB
# is a finding. -timeout: one input may take at most that long (seconds).
# -jobs=1: one fuzzing process (the log goes to fuzz-0.log in $fuzz).
log="$fuzz/fuzz-0.log"
rm -f "$log"
status=0
(cd "$fuzz" && nice -n 10 ./qvx_reader_fuzzer corpus seeds \
  -jobs=1 -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=64 \
  -dict="$QUILLON_ROOT/fuzz/qvx.dict" -artifact_prefix=findings/ -print_final_stats=1 \
  >/dev/null 2>&1) || status=$?

runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
if [ "$status" -ne 0 ] || [ -z "$runs" ]; then
  if grep -q '^artifact_prefix=.*Test unit written to' "$log"; then
    echo "fuzz: FINDING; last lines of $log:"
  else
    echo "fuzz: the fuzzer stopped with exit $status; last lines of $log:"
  fi
  tail -n 40 "$log"
  ls -d "$fuzz/findings"/* 2>/dev/null || true
  exit 1
fi
echo "fuzz: $runs executions in $seconds s, no finding (corpus: $(ls "$fuzz/corpus" | wc -l) inputs)"
