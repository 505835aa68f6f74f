#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (a process per test case), then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang; the test program in shards of one process each, a fresh
# load of the module and the host before each test), then the Windows cross-build and its checks, then a short run
# of every fuzz target, built with the sanitizer build's objects.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in dev asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
bash scripts/check-windows-build.sh
FUZZ_BUILD=build/asan FUZZ_SECONDS=${FUZZ_SECONDS:-60} bash scripts/fuzz.sh
