#!/usr/bin/env bash
# Installs Debian packages, skipping those already present: the packages given
# as arguments, or without arguments those that building and testing
# glyphkeep needs. Uses sudo when not run as root.
set -euo pipefail

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libsqlite3-dev libbz2-dev mdbtools-dev libfreetype-dev libfontconfig-dev python3-fonttools fontconfig libgumbo-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-arphic-ukai fonts-arphic-uming fonts-arphic-bkai00mp fonts-arphic-bsmi00lp
    libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui libreoffice-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
