#!/usr/bin/env bash
# The first hint as after installing: the solver's tables in the program folder and an
# empty cache folder. H rings a piece at once, no progress dialog comes up, and nothing
# is built: the cache folder stays empty.
source "$(dirname "$0")/lib.sh"
tables=("$1"/pattern-tables-v*.bin)
[[ -f "${tables[0]}" ]] || { echo "no tables in $1: a build without them"; exit 77; }
cache=$(mktemp -d)
export XDG_CACHE_HOME=$cache
start_game "$1"

# Polls for 3 s; false as soon as a window titled exactly "Tremik Puzzle" (a progress
# dialog or a message box) shows.
no_dialog() {
    for _ in $(seq 60); do
        xdotool search --onlyvisible --name '^Tremik Puzzle$' >/dev/null 2>&1 && return 1
        sleep 0.05
    done
    return 0
}

start=$(board_image)
menu f n
wait_board != "$start"
sleep 0.2
dealt=$(board_image)
xdotool key h
check "H rings a piece" wait_board != "$dealt"
check "no progress dialog" no_dialog
check "nothing was built into the cache" [ -z "$(ls -A "$cache")" ]
rm -rf "$cache"
finish
