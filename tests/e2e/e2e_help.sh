#!/usr/bin/env bash
# Help > About and Help > Rules by keyboard; the help window closes with Escape or Enter.
source "$(dirname "$0")/lib.sh"
start_game "$1"

menu h a
help=$(wait_window '^Tremik Puzzle - Help$')
check "Help > About opens the help window" [ -n "$help" ]
read -r w h < <(xwininfo -id "$help" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
check "its client area is 441 wide and at least 300 high" [ "$w" = 441 -a "$h" -ge 300 ]
xdotool key Escape
check "Escape closes it" wait_gone '^Tremik Puzzle - Help$'

menu h r
check "Help > Rules opens it again" wait_window '^Tremik Puzzle - Help$' >/dev/null
xdotool key Return
check "Enter on OK closes it" wait_gone '^Tremik Puzzle - Help$'

menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
