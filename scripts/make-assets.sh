#!/usr/bin/env bash
# Regenerates the sample pictures, sounds, models and songs of assets/game/VelmoraAssets/ (all made by our own
# program).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target trennic-make-assets -j4
build/dev/trennic-make-assets assets/game
