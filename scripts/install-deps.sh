#!/usr/bin/env bash
# Installs Debian packages, skipping those already present: the packages given
# as arguments, or without arguments those that building and testing
# glyphkeep needs. Uses sudo when not run as root.
#
# The office is the windowed LibreOffice (the tests run it headless): the
# add-ins are meant for the office a user works in, and the windowless
# "-nogui" packages lack the layout files of the comment window, so every
# document with a comment aborts them. A machine that has the -nogui packages
# gets the windowed ones in their place; a windowed office is never removed.
set -euo pipefail

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libsqlite3-dev libbz2-dev mdbtools-dev libfreetype-dev libfontconfig-dev python3-fonttools fontconfig libgumbo-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-arphic-ukai fonts-arphic-uming fonts-arphic-bkai00mp fonts-arphic-bsmi00lp
    libreoffice-writer libreoffice-calc libreoffice-impress libreoffice-dev
    xvfb xdotool
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

windowless=$(dpkg-query -W -f='${Package} ${Status}\n' 'libreoffice-*-nogui' 2>/dev/null |
  awk '/install ok installed/ {print $1}' | tr '\n' ' ' || true)
if [ -n "$windowless" ]; then
  echo "install-deps: replacing the windowless office ($windowless) with the windowed LibreOffice"
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
