#!/usr/bin/env bash
# Sources of the Windows build's dependencies, from Debian's source packages through apt (Dear ImGui, libpng,
# libjpeg-turbo, assimp and the minizip it takes from its own package; zlib comes built for mingw-w64 and utfcpp's
# headers as Debian packages, from scripts/setup.sh). Unpacked once under TRENNIC_DEPS
# (default /var/cache/trennic-deps); prints nothing when all is there.
set -euo pipefail
deps=${TRENNIC_DEPS:-/var/cache/trennic-deps}
want=(imgui libpng1.6 libjpeg-turbo assimp minizip)
missing=()
for p in "${want[@]}"; do [ -e "$deps/$p.ok" ] || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
# Debian's source index, beside the binary one the machine already has.
src=/etc/apt/sources.list.d/trennic-deb-src.sources
if [ ! -e "$src" ]; then
  $sudo_cmd tee "$src" >/dev/null <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  $sudo_cmd apt-get update -qq
fi
$sudo_cmd mkdir -p "$deps"
for p in "${missing[@]}"; do
  work=$(mktemp -d)
  (cd "$work" && apt-get source -qq "$p" >/dev/null)
  dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  $sudo_cmd rm -rf "${deps:?}/$p"
  $sudo_cmd mv "$dir" "$deps/$p"
  $sudo_cmd touch "$deps/$p.ok"
  rm -rf "$work"
  echo "setup: $p sources in $deps/$p"
done
