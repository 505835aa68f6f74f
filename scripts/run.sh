#!/usr/bin/env bash
# Sets up, builds and plays the default session of the runner: screenshots and logs land in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
rm -rf out && mkdir -p out
build/dev/trennic-sim --module build/dev/Trennic.asi --script assets/sessions/default.txt --out out "$@" | tee out/session.log
echo "run: screenshots, logs and the game folder are in out/"
