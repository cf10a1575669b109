#!/usr/bin/env bash
# From the deal to the solved board with the pointer; the win window, then a locked board.
source "$(dirname "$0")/lib.sh"
start_game "$1"

menu f n
clicks=($(grep -v '^#' "$(dirname "$0")/winning_clicks.txt"))
check "the winning sequence has 81 clicks" [ "${#clicks[@]}" = 81 ]
last=$((${#clicks[@]} - 1))
for spot in "${clicks[@]:0:$last}"; do
    click_spot "$spot"
done
sleep 0.3
check "no win window before the last move" bash -c "! xdotool search --onlyvisible --name '^Tremik Puzzle\$' >/dev/null"
click_spot "${clicks[$last]}"
win=$(wait_window '^Tremik Puzzle$')
check "the solving move brings up the win window" [ -n "$win" ]
read -r w h < <(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
check "416 x 216" [ "$w" = 416 -a "$h" = 216 ]
# Motif hints: the first field flags the decorations (bit 2), the third lists them: none.
check "borderless" bash -c "xprop -id $win _MOTIF_WM_HINTS | grep -Eq '= 0x[0-9a-f]*[2367abef], 0x[0-9a-f]+, 0x0,'"
xdotool windowfocus --sync "$win"
xdotool key Return
check "Enter closes it" wait_gone '^Tremik Puzzle$'
sleep 0.2
solved=$(board_image)
click_spot 1
click_spot 6
sleep 0.3
check "a click on the solved board changes nothing" [ "$(board_image)" = "$solved" ]

menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
