#!/usr/bin/env bash
# The board window comes up centred at its size; New Game and Exit by keyboard.
source "$(dirname "$0")/lib.sh"
start_game "$1"

check "caption" [ "$(xdotool getwindowname "$board")" = "Tremik Puzzle  Copyright © 2026 Halvek" ]
check "client area 682 wide" [ "$client_width" = 682 ]
check "menu bar above a 542-high board" [ "$menu_height" -gt 10 -a "$menu_height" -lt 40 ]
read -r x y < <(xwininfo -id "$board" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
check "centred on the screen" [ $((2 * x + client_width)) -eq 1280 -a $((2 * y + client_height)) -ge 1023 -a $((2 * y + client_height)) -le 1025 ]
check "fixed size" bash -c "xprop -id $board WM_NORMAL_HINTS | grep -q 'program specified minimum size: 682 by $client_height' && xprop -id $board WM_NORMAL_HINTS | grep -q 'program specified maximum size: 682 by $client_height'"

start=$(board_image)
click_spot 14
sleep 0.2
check "a click on the start-up board changes nothing" [ "$(board_image)" = "$start" ]
menu f n
check "New Game deals" wait_board != "$start"
sleep 0.2
dealt=$(board_image)
click_spot 14
check "a piece next to the blank moves" wait_board != "$dealt"
click_spot 15
check "and back again" wait_board == "$dealt"

menu f x
wait_exit
check "Exit ends the program with status 0" [ "$exit_status" = 0 ]
finish
