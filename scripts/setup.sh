#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libopenal-dev libsndfile1-dev
  libbox2d-dev libphysfs-dev libfreetype-dev libstb-dev libdeflate-dev
  libtheora-dev libogg-dev libvorbis-dev libebur128-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core unicode-data
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format pyflakes3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
