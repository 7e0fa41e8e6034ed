#!/usr/bin/env bash
# Installs what is missing, builds, and starts glyphkeep from its build folder.
# The program folder is the folder of the executable: when its five glyph
# databases are missing, the public data they come from is installed and the
# default databases are built there; the build puts the help document
# glyphkeep.html there. The build also makes the document tools glyphconv,
# glyphfix, glyphstat and glyphsetup, and glyphoffice (the page commands and
# the office add-in's conversions).
# Every package the run needs is checked first: without root or a working
# sudo, the script prints the line an administrator must run and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/root-access.sh

bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target glyphkeep glyphdata glyphkeep_register \
  glyphconv glyphfix glyphstat glyphsetup glyphoffice

program_folder=build/main
for database in glyphkeep.mdb gkpseal.mdb gkpbronz.mdb gkpjiagu.mdb gkpchu.mdb; do
  if [ ! -f "$program_folder/$database" ]; then
    moji_db=$(bash data/install-sources.sh)
    build/data/glyphdata --mojidata "$moji_db" "$program_folder"
    break
  fi
done

# The install step: the App Paths registration names the main program, for
# the office add-in, the document tools and the installer. For the machine
# (/etc/glyphkeep) where root is at hand, else for the current user alone
# (~/.config/glyphkeep), which the programs read first.
register=build/install/glyphkeep_register
if "$register" "$program_folder" 2>/dev/null \
   || { root_access && "${as_root[@]}" "$register" "$program_folder"; }; then
  echo "run.sh: $program_folder/glyphkeep is registered for every user of the machine"
elif "$register" --user "$program_folder"; then
  echo "run.sh: $program_folder/glyphkeep is registered for $(id -un) alone;" \
       "as root, $register $(realpath "$program_folder") registers it for every user"
else
  echo "run.sh: the main program is not registered: the office add-in and the tools will not find it" >&2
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
