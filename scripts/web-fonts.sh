#!/usr/bin/env bash
# Cuts the game's fonts (fonts-dejavu-core) to the characters its texts can show: printable
# ASCII, Latin-1 and every other character written in the sources and data. Used by the web build.
#   scripts/web-fonts.sh SOURCE_DIR OUT_DIR
set -euo pipefail
src="$1" out="$2"
mkdir -p "$out"
/usr/bin/python3 -c "import fontTools.subset" 2>/dev/null || { echo "error: fontTools is missing (apt-get install python3-fonttools)" >&2; exit 1; }
extra="$(cd "$src" && grep -rhoP '[^\x00-\x7F]' --include='*.cpp' --include='*.h' --include='*.json' \
    engine game ui meta services tools data | sort -u | tr -d '\n')"
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$f" --output-file="$out/$f" --unicodes="U+0020-007E,U+00A0-00FF" \
        --text="$extra" --layout-features='*' --no-hinting --desubroutinize
done
