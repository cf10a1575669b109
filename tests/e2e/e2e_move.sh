#!/usr/bin/env bash
# The Move menu on the real program: Ctrl+Z and Ctrl+Shift+Z change what Save writes,
# and Solve plays the deal out to the win window.
source "$(dirname "$0")/lib.sh"
start_game "$1"

# The saved board as one line, the pieces on spots 0 to 15.
saved_board() {
    for k in $(seq 0 15); do
        tr -d '\r' <"$app/tremik.ini" | sed -n "s/^Piece $k=//p"
    done | paste -sd' '
}

deal_and_move
xdotool key ctrl+z
check "Ctrl+Z takes the move back" wait_board == "$dealt"
save_game
check "Save then writes the deal" [ "$(saved_board)" = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0" ]
xdotool windowfocus --sync "$board"  # no window manager gives it back after the box
xdotool key ctrl+shift+z
check "Ctrl+Shift+Z plays it again" wait_board == "$moved"
save_game
check "Save then writes the move" [ "$(saved_board)" = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14" ]

# Solve from the deal: 81 moves, 0.3 s apart, then the win window. The first use of the
# solver may build its tables first, behind a progress dialog of the same title.
menu f n
wait_board == "$dealt"
menu m s
win=""
for _ in $(seq 240); do
    for id in $(xdotool search --onlyvisible --name '^Tremik Puzzle$' 2>/dev/null); do
        size=$(xwininfo -id "$id" | awk '/Width:|Height:/ {print $2}' | paste -sd' ')
        [[ "$size" == "416 216" ]] && win=$id
    done
    [[ -n "$win" ]] && break
    sleep 0.5
done
check "Alt+M, S plays the solution out up to the win window, 416 x 216" [ -n "$win" ]
xdotool key Return
wait_gone '^Tremik Puzzle$'

# File > New Random Game > Easy deals a board whose shortest solution takes 20 to 39.
sleep 0.2
solved=$(board_image)
menu f r
sleep 0.3
xdotool key e
check "Alt+F, R, E deals a board" wait_board != "$solved"
save_game
length=$("$app/tremik-solve" --porcelain --ini "$app/tremik.ini" | awk '{print $1}')
check "tremik-solve finds the saved deal easy ($length moves)" [ "${length:-0}" -ge 20 -a "${length:-0}" -le 39 ]

# Exit in the middle of a search ends the program at once: a hard deal is measured in
# the background, and a hint for it takes a while.
sleep 0.2
easy=$(board_image)
menu f r
sleep 0.3
xdotool key h
wait_board != "$easy"
xdotool windowfocus --sync "$board"
xdotool key h
exit_at_once "during a search"
finish
