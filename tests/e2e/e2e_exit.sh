#!/usr/bin/env bash
# Exit ends the program at once at any time: while Solve plays a solution out, and while
# the first hint builds the solver's tables behind their progress dialog.
source "$(dirname "$0")/lib.sh"

start_game "$1"
menu f n
sleep 0.2
dealt=$(board_image)
menu m s
check "Alt+M, S starts playing the solution" wait_board != "$dealt"
exit_at_once "while Solve plays"
rm -rf "$app"

# A cache with no tables: the first hint builds them, which takes seconds.
cache=$(mktemp -d)
start_game "$1" XDG_CACHE_HOME="$cache"
menu f n
sleep 0.2
xdotool key h
progress=$(wait_window '^Tremik Puzzle$')
check "the first hint builds the tables behind a progress dialog" [ -n "$progress" ]
# The dialog leaves the board window its menus: Exit is one command away.
xdotool windowfocus --sync "$board"
exit_at_once "during the table build"
rm -rf "$cache"
finish
