#!/usr/bin/env bash
# Installs what is missing, builds, and starts glyphkeep from its build folder.
# The program folder is the folder of the executable: when its five glyph
# databases are missing, the public data they come from is installed and the
# default databases are built there; the build puts the help document
# glyphkeep.html there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target glyphkeep glyphdata glyphkeep_register

program_folder=build/main
for database in glyphkeep.mdb gkpseal.mdb gkpbronz.mdb gkpjiagu.mdb gkpchu.mdb; do
  if [ ! -f "$program_folder/$database" ]; then
    moji_db=$(bash data/install-sources.sh)
    build/data/glyphdata --mojidata "$moji_db" "$program_folder"
    break
  fi
done

# The install step: the machine's registry (/etc/glyphkeep) names the main
# program, for the office add-in, the document tools and the installer.
register=(build/install/glyphkeep_register "$program_folder")
if ! "${register[@]}" 2>/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" "${register[@]}" || echo "run.sh: the main program is not registered" >&2
fi

# A program folder without a settings file gets the one of a first run (the
# preset layout and options); a user's own settings file is never replaced.
if [ ! -e "$program_folder/glyphkeep.ini" ]; then
  cp data/program/glyphkeep.ini "$program_folder/glyphkeep.ini"
fi

# The component font: composition symbols and components on private-use
# code points.
bash data/font/build-font.sh "$program_folder"

# The family names 標楷體 and 細明體 resolve to the Arphic Kai and Ming fonts,
# with the component font linked to them.
fontconfig_dir="${XDG_CONFIG_HOME:-$HOME/.config}/fontconfig/conf.d"
mkdir -p "$fontconfig_dir"
cp data/fontconfig/60-glyphkeep.conf "$fontconfig_dir/"

exec "$program_folder/glyphkeep" "$@"
