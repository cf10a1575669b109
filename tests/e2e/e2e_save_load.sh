#!/usr/bin/env bash
# Save writes tremik.ini beside the program; Load puts the same board back.
source "$(dirname "$0")/lib.sh"
start_game "$1"

deal_and_move
click_spot 13
wait_board != "$moved"
sleep 0.2
moved=$(board_image)
menu f s
box=$(wait_window '^Tremik Puzzle$')
check "Save says so in a box titled Tremik Puzzle" [ -n "$box" ]
xdotool key Return
wait_gone '^Tremik Puzzle$'
expected=$(printf '[Location]\r\nPiece 0=15\r\n'; for k in $(seq 1 12); do printf 'Piece %d=%d\r\n' $k $k; done
           printf 'Piece 13=0\r\nPiece 14=13\r\nPiece 15=14\r\n'; echo x)
check "the file holds the board" [ "$(cat "$app/tremik.ini"; echo x)" = "$expected" ]
cp "$app/tremik.ini" "$app/first.ini"

menu f n
check "New Game deals afresh" wait_board != "$moved"
menu f l
check "Load shows the saved board again" wait_board == "$moved"  # fifteen pieces, 0.15 s apart
sleep 0.3  # the last pause of the load
menu f s
wait_window '^Tremik Puzzle$' >/dev/null && xdotool key Return
wait_gone '^Tremik Puzzle$'
check "saving the loaded board writes the same file" cmp -s "$app/tremik.ini" "$app/first.ini"

# Exit in the middle of a load ends the program at once, not when the load is done.
menu f l
sleep 0.3
exit_at_once "during a load"
finish
