#!/usr/bin/env bash
# Exit ends the program at once at any time: while Solve plays a solution out, while the
# first hint builds the solver's tables behind their progress dialog, and with a FIFO where
# the cached tables should be.
source "$(dirname "$0")/lib.sh"

start_game "$1"
menu f n
sleep 0.2
dealt=$(board_image)
menu m s
check "Alt+M, S starts playing the solution" wait_board != "$dealt"
exit_at_once "while Solve plays"
rm -rf "$app"

# A program folder without the tables and an empty cache: the first hint builds them,
# which takes seconds.
bare=$(mktemp -d)
cp -r "$1"/. "$bare"/
rm -f "$bare"/pattern-tables-*.bin
cache=$(mktemp -d)
start_game "$bare" XDG_CACHE_HOME="$cache"
menu f n
sleep 0.2
xdotool key h
progress=$(wait_window '^Tremik Puzzle$')
check "the first hint builds the tables behind a progress dialog" [ -n "$progress" ]
# The dialog leaves the board window its menus: Exit is one command away.
xdotool windowfocus --sync "$board"
exit_at_once "during the table build"
rm -rf "$app"

# A FIFO where the cached tables would be: nothing ever waits on it. Load measures the
# loaded game in the background, H asks for a hint, and Exit still ends the game at once.
rm -rf "$cache"/tremik
mkdir -p "$cache"/tremik
for name in pattern-tables-v2.bin pattern-tables-v3.bin pattern-tables-v4.bin \
    pattern-tables-v5.bin pattern-tables-v6.bin; do
    mkfifo "$cache/tremik/$name"
done
start_game "$bare" XDG_CACHE_HOME="$cache"
deal_and_move
save_game
xdotool windowfocus --sync "$board"
menu f l
check "Load puts the saved game down" wait_board == "$moved"
xdotool windowfocus --sync "$board"
xdotool key h
sleep 0.5
xdotool windowfocus --sync "$board"
exit_at_once "with a FIFO in the cache"
rm -rf "$bare" "$cache"
finish
