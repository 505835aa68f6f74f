#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the runner need. Idempotent; quick when all is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg-dev zlib1g-dev libstb-dev libimgui-dev libassimp-dev libsndfile1-dev libsdl2-dev
  fonts-crosextra-carlito ngircd xvfb chromium
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev libutfcpp-dev dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
bash "$(dirname "$0")/setup-windows-deps.sh"
