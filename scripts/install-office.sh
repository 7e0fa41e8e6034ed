#!/usr/bin/env bash
# Installs LibreOffice (Writer, Calc, Impress) when it is missing, builds the
# two add-in extensions and the program glyphoffice that runs the add-in's
# conversion items (in the program folder build/main), and installs the
# extensions for the current user:
#   scripts/install-office.sh [--profile DIR]          install or update
#   scripts/install-office.sh remove [--profile DIR]   unload the add-ins from
#       Writer, Calc and Impress (their toolbars and Tools items go), then
#       remove both extensions
# --profile DIR: into an office profile of its own instead of the user's;
# start that office with
#   soffice -env:UserInstallation=file://DIR/user -env:UNO_SHARED_PACKAGES_CACHE=file://DIR/shared
# Close LibreOffice first: extensions take effect at its next start.
set -euo pipefail
cd "$(dirname "$0")/.."

action=install
profile=
while [ $# -gt 0 ]; do
  case "$1" in
    remove) action=remove ;;
    --profile) profile=$(realpath -m "$2"); shift ;;
    *) echo "usage: $0 [remove] [--profile DIR]" >&2; exit 2 ;;
  esac
  shift
done

extensions=(vnd.glyphkeep.glyphoffice vnd.glyphkeep.trigrambar)
office_options=()
[ -n "$profile" ] && office_options=("-env:UserInstallation=file://$profile/user"
                                     "-env:UNO_SHARED_PACKAGES_CACHE=file://$profile/shared")
# unopkg refuses a per-user install as root; root installs for all users (or
# into the profile's own shared folder).
scope=()
[ "$(id -u)" -eq 0 ] && scope=(--shared)

if [ "$action" = remove ]; then
  # The add-ins' unload runs in an office without windows, which ends by itself.
  if command -v soffice >/dev/null; then
    soffice --headless --norestore --nologo "${office_options[@]}" \
      "service:vnd.glyphkeep.glyphoffice.Addin?Unload" "service:vnd.glyphkeep.trigrambar.Addin?Unload" || true
  fi
  for extension in "${extensions[@]}"; do
    unopkg remove "${scope[@]}" "${office_options[@]}" "$extension" || true
  done
  exit 0
fi

command -v soffice >/dev/null || bash scripts/install-deps.sh libreoffice-writer libreoffice-calc libreoffice-impress
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target glyphoffice_oxt trigrambar_oxt glyphoffice
unopkg add "${scope[@]}" "${office_options[@]}" --force build/addins/glyphoffice/extension/glyphoffice.oxt
unopkg add "${scope[@]}" "${office_options[@]}" --force build/addins/trigrambar/extension/trigrambar.oxt
