#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for FUZZ_SECONDS (default 60), seeded from fuzz/corpus/<name>.
# The targets run side by side (one a core), each one's summary printed in turn; a target that finds a crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no targets"; exit 0; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
run_target() {
  # Absolute paths: a target that writes files works in a scratch folder of its own.
  local name=$1 work="$PWD/build/fuzz/corpus-$1" seeds=() dict=()
  mkdir -p "$work"
  [ -d "fuzz/corpus/$name" ] && seeds=("$PWD/fuzz/corpus/$name")
  [ -f "fuzz/$name.dict" ] && dict=("-dict=$PWD/fuzz/$name.dict")
  "build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" "$work" "${seeds[@]}" \
    > "build/fuzz/$name.log" 2>&1
}
pids=() names=()
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 1; done
  echo "fuzz: $name for ${seconds}s"
  run_target "$name" & pids+=($!) names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  rc=0; wait "${pids[$i]}" || rc=$?
  echo "== fuzz: ${names[$i]} (status $rc)"; tail -n 12 "build/fuzz/${names[$i]}.log"
  [ "$rc" -eq 0 ] || failed=1
done
exit "$failed"
