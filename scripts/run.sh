#!/usr/bin/env bash
# Installs what is missing, builds, and starts glyphkeep from its build folder.
# The program folder is the folder of the executable: it needs the five glyph
# databases there; until the default databases are built, the small fixture
# databases of the tests stand in for them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target glyphkeep make_fixture_databases

program_folder=build/main
[ -f "$program_folder/glyphkeep.mdb" ] || build/tests/support/make_fixture_databases "$program_folder"

# The family names 標楷體 and 細明體 resolve to the Arphic Kai and Ming fonts.
fontconfig_dir="${XDG_CONFIG_HOME:-$HOME/.config}/fontconfig/conf.d"
mkdir -p "$fontconfig_dir"
cp data/fontconfig/60-glyphkeep.conf "$fontconfig_dir/"

exec "$program_folder/glyphkeep" "$@"
