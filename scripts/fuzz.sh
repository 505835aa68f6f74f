#!/usr/bin/env bash
# Runs each libFuzzer target for FUZZ_SECONDS (default 60), seeded from fuzz/corpus/<name>. The targets come from
# FUZZ_BUILD, a build folder that has them (the sanitizer build does: scripts/test.sh passes build/asan), or else
# from the fuzz preset, built here (the targets and what they link only).
# The targets run side by side (one a core), each one's summary printed in turn; a target that finds a crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no targets"; exit 0; }
build=${FUZZ_BUILD:-}
if [ -z "$build" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)"
  build=build/fuzz
fi
build=$(cd "$build" && pwd)
runs="$build/fuzz-runs"
mkdir -p "$runs"
run_target() {
  # Absolute paths: a target that writes files works in a scratch folder of its own.
  local name=$1 work="$runs/corpus-$1" seeds=() dict=()
  mkdir -p "$work"
  [ -d "fuzz/corpus/$name" ] && seeds=("$PWD/fuzz/corpus/$name")
  [ -f "fuzz/$name.dict" ] && dict=("-dict=$PWD/fuzz/$name.dict")
  "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" "$work" "${seeds[@]}" \
    > "$runs/$name.log" 2>&1
}
pids=() names=()
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  [ -x "$build/fuzz_$name" ] || { echo "fuzz: $build/fuzz_$name is not built"; exit 1; }
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 1; done
  echo "fuzz: $name for ${seconds}s"
  run_target "$name" & pids+=($!) names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  rc=0; wait "${pids[$i]}" || rc=$?
  echo "== fuzz: ${names[$i]} (status $rc)"; tail -n 12 "$runs/${names[$i]}.log"
  [ "$rc" -eq 0 ] || failed=1
done
exit "$failed"
