#!/usr/bin/env bash
# Installs Debian packages, skipping those already present:
#   scripts/install-deps.sh [SET|PACKAGE]...
# Each argument is one of the sets below or a package name; without arguments
# the set build.
#   build    what building glyphkeep and running its tests needs
#   office   the windowed LibreOffice the add-ins are installed into
#   sources  the public data the default databases are made from
#   font     what the component font is cut from
#   run      all that scripts/run.sh needs: build, sources, font, and
#            xdg-utils (the browser for the help and glyphstat's 開啟)
#   print    lists every package of run, the set-up's whole list
# As root it installs them; otherwise through sudo where sudo works. Where
# neither can, it prints the one apt-get line an administrator must run for
# what is missing, and fails, so that a script stops before its first long
# step.
#
# The office is the windowed LibreOffice (the tests run it headless): the
# add-ins are meant for the office a user works in, and the windowless
# "-nogui" packages lack the layout files of the comment window, so every
# document with a comment aborts them. A machine that has the -nogui packages
# gets the windowed ones in their place; a windowed office is never removed.
set -euo pipefail

office_set=(libreoffice-writer libreoffice-calc libreoffice-impress)
build_set=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev libsqlite3-dev libbz2-dev mdbtools-dev libfreetype-dev libfontconfig-dev python3-fonttools fontconfig libgumbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-arphic-ukai fonts-arphic-uming fonts-arphic-bkai00mp fonts-arphic-bsmi00lp
  "${office_set[@]}" libreoffice-dev
  # adwaita-icon-theme: the cursor theme that gives the X server's pointers
  # their names ("watch", "xterm"), which the windowed tests read; libxcursor1:
  # the library X loads to take the office's pointers from that theme (no
  # package of the office's pulls it in).
  xvfb xdotool libx11-dev libxfixes-dev adwaita-icon-theme libxcursor1
)
sources_set=(unicode-data libcangjie2-data rime-data-stroke ca-certificates)
# npm from Debian only where no npm is installed (a Node.js of its own
# brings one).
command -v npm >/dev/null || sources_set+=(npm)
font_set=(python3-fonttools fontconfig fonts-cns11643-kai fonts-cns11643-sung fonts-babelstone-han)
run_set=("${build_set[@]}" "${sources_set[@]}" "${font_set[@]}" xdg-utils)

[ $# -gt 0 ] || set -- build
packages=()
for argument in "$@"; do
  case "$argument" in
    build) packages+=("${build_set[@]}") ;;
    office) packages+=("${office_set[@]}") ;;
    sources) packages+=("${sources_set[@]}") ;;
    font) packages+=("${font_set[@]}") ;;
    run) packages+=("${run_set[@]}") ;;
    print) printf '%s\n' "${run_set[@]}" | awk '!seen[$0]++' | tr '\n' ' '; echo; exit 0 ;;
    *) packages+=("$argument") ;;
  esac
done

# What is missing, in the order asked, from one query of the package database.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { print $1 }' || true)
mapfile -t missing < <(printf '%s\n' "${packages[@]}" | awk -v installed="$installed" '
  BEGIN { n = split(installed, names, "\n"); for (i = 1; i <= n; i++) have[names[i]] = 1 }
  !($0 in have) && !seen[$0]++')
[ ${#missing[@]} -eq 0 ] && exit 0

source "$(dirname "$0")/root-access.sh"
if ! root_access; then
  {
    echo "install-deps: these Debian packages are missing: ${missing[*]}"
    echo "install-deps: installing them needs root. Ask an administrator to run, as root:"
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    echo "install-deps: then run this again."
  } >&2
  exit 1
fi

windowless=$(dpkg-query -W -f='${Package} ${Status}\n' 'libreoffice-*-nogui' 2>/dev/null |
  awk '/install ok installed/ {print $1}' | tr '\n' ' ' || true)
if [ -n "$windowless" ]; then
  echo "install-deps: replacing the windowless office ($windowless) with the windowed LibreOffice"
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
