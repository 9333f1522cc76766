#!/usr/bin/env bash
# Records the golden games again, on purpose, after a change that alters play (a rule, the
# auto-player, a level record, the rules version): the auto-player's games are played anew, the
# hand-played ones replay their recorded input under this build and are written again, and each
# game's expected replay output is taken from this build. Review the diff of tests/golden/.
# Argument: the program (default build/ci/glimmerpop).
set -euo pipefail
cd "$(dirname "$0")/.."
G=${1:-build/ci/glimmerpop}
D=tests/golden

bot() {
    local name=$1
    shift
    "$G" --headless --bot "$@" --record "$D/$name.journal" >/dev/null
}
bot bot-level1 --level 1 --seed 1
bot bot-level5 --level 5 --seed 2 --frames 900
bot bot-level9 --level 9 --seed 4 --frames 1200
bot bot-level10 --level 10 --seed 1 --frames 1500

for j in "$D"/hand-*.journal; do
    "$G" --headless --replay "$j" --record "$j.new" >/dev/null
    mv "$j.new" "$j"
done
for j in "$D"/*.journal; do
    "$G" --headless --replay "$j" >"${j%.journal}.expected"
done
echo "golden games recorded again: $(ls "$D"/*.journal | wc -l) in $D"
