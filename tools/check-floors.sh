#!/bin/sh
# Every folder of game/ stands on a floor, numbered in the table of game/README.md; a file may include
# its own folder and folders on lower floors, never one on its floor or above. Prints each include
# that reaches up and fails; a folder missing from the table fails too, so a new one gets its place.
# usage: tools/check-floors.sh [GAME_DIR]   (default: the game/ next to this script)
game=${1:-$(dirname "$0")/../game}
readme="$game/README.md"
[ -f "$readme" ] || { echo "no floor table: $readme is missing"; exit 1; }

grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]game/' "$game"/*/ |
  sort | awk -v readme="$readme" -v game="$game/" '
  BEGIN {
    # Table rows read "| 3 | `roster/` | ... |".
    while ((getline line < readme) > 0) {
      if (match(line, /^\|[ ]*[0-9]+[ ]*\|[ ]*`[a-z_]+\/`/)) {
        row = substr(line, RSTART, RLENGTH)
        split(row, cell, "|")
        level = cell[2] + 0
        name = cell[3]
        gsub(/[ `\/]/, "", name)
        floor[name] = level
        rows++
      }
    }
    if (rows == 0) { print "no floor table in " readme; failed = 1; exit }
  }
  {
    # file:line:#include "game/<folder>/..."
    path = $0
    sub(/:[0-9]+:.*/, "", path)
    rest = substr($0, length(path) + 2)
    lineno = rest
    sub(/:.*/, "", lineno)
    included = rest
    sub(/^[^"<]*["<]/, "", included)
    sub(/[">].*$/, "", included)
    own = substr(path, length(game) + 1)
    sub(/\/.*/, "", own)
    to = included
    sub(/^game\//, "", to)
    sub(/\/.*/, "", to)
    shown = "game/" substr(path, length(game) + 1) ":" lineno
    if (!(own in floor)) next  # reported below, once per folder
    if (!(to in floor)) { print shown ": includes " included ", but " to "/ has no floor in game/README.md"; failed = 1; next }
    if (to == own) next
    if (floor[to] >= floor[own]) {
      print shown ": includes " included " (" to "/, floor " floor[to] ") from " own "/ on floor " floor[own]
      failed = 1
    }
  }
  END { exit failed }'
status=$?
# A folder without includes of game/ still needs its place in the table.
for dir in "$game"/*/; do
  name=$(basename "$dir")
  grep -q "^|[ ]*[0-9][0-9]*[ ]*|[ ]*\`$name/\`" "$readme" || { echo "game/$name/ has no floor in game/README.md"; status=1; }
done
[ "$status" -eq 0 ] && echo "game/: every include runs down a floor"
exit "$status"
