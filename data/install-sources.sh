#!/usr/bin/env bash
# Installs the public data that the default glyph databases are built from,
# when missing, and prints the path of mojidata's moji.db:
# - Debian packages unicode-data (Unihan, CJK radicals), libcangjie2-data
#   (Cangjie codes) and rime-data-stroke (stroke sequences), the set sources
#   of scripts/install-deps.sh;
# - the npm package @mandel59/mojidata (ideographic description sequences),
#   into GLYPHKEEP_SOURCES (default ~/.cache/glyphkeep-sources), outside the
#   source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

mojidata=@mandel59/mojidata@1.8.1
sources_dir="${GLYPHKEEP_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/glyphkeep-sources}"

bash scripts/install-deps.sh sources >&2

moji_db="$sources_dir/node_modules/@mandel59/mojidata/dist/moji.db"
if [ ! -f "$moji_db" ]; then
  mkdir -p "$sources_dir"
  # --prefix alone would also move npm's global configuration into the
  # prefix: the user's and the machine's configuration (a registry mirror, a
  # certificate authority) are named as npm finds them without it.
  userconfig=$(npm config get userconfig)
  globalconfig=$(npm config get globalconfig)
  npm install --prefix "$sources_dir" --userconfig "$userconfig" --globalconfig "$globalconfig" \
    --no-audit --no-fund --no-save "$mojidata" >&2
fi
echo "$moji_db"
