#!/usr/bin/env bash
# build-font.sh PROGRAM_FOLDER: builds the component font of the program
# folder (Gkpeudc.tte and Gkpeudck.tte, see gkpeudc.py) when it is missing or
# older than the main database, installing the Debian packages it is made
# from, and installs it in the user's font folder
# (${XDG_DATA_HOME:-~/.local/share}/fonts/glyphkeep) where fontconfig finds it.
set -euo pipefail
cd "$(dirname "$0")/../.."
program_folder=$1

if [ ! -f "$program_folder/Gkpeudc.tte" ] || [ ! -f "$program_folder/Gkpeudck.tte" ] \
   || [ "$program_folder/glyphkeep.mdb" -nt "$program_folder/Gkpeudc.tte" ]; then
  bash scripts/install-deps.sh font >&2
  /usr/bin/python3 data/font/gkpeudc.py "$program_folder"
fi

font_dir="${XDG_DATA_HOME:-$HOME/.local/share}/fonts/glyphkeep"
mkdir -p "$font_dir"
for face in Gkpeudc.tte Gkpeudck.tte; do
  cmp -s "$program_folder/$face" "$font_dir/$face" || cp "$program_folder/$face" "$font_dir/$face"
done
fc-cache "$font_dir"
