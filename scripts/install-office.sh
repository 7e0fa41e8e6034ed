#!/usr/bin/env bash
# Installs LibreOffice (Writer, Calc, Impress) when it is missing, builds the
# two add-in extensions and installs them for the current user:
#   scripts/install-office.sh          install or update
#   scripts/install-office.sh remove   remove both extensions
# Close LibreOffice first: extensions take effect at its next start.
set -euo pipefail
cd "$(dirname "$0")/.."

extensions=(vnd.glyphkeep.glyphoffice vnd.glyphkeep.trigrambar)
# unopkg refuses a per-user install as root; root installs for all users.
scope=()
[ "$(id -u)" -eq 0 ] && scope=(--shared)

if [ "${1:-}" = remove ]; then
  for extension in "${extensions[@]}"; do
    unopkg remove "${scope[@]}" "$extension" || true
  done
  exit 0
fi

command -v soffice >/dev/null || bash scripts/install-deps.sh libreoffice-writer libreoffice-calc libreoffice-impress
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target glyphoffice_oxt trigrambar_oxt
unopkg add "${scope[@]}" --force build/addins/glyphoffice/extension/glyphoffice.oxt
unopkg add "${scope[@]}" --force build/addins/trigrambar/extension/trigrambar.oxt
