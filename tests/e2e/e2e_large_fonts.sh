#!/usr/bin/env bash
# A desktop set to 120 dots per inch with scaling off is refused before the board shows.
source "$(dirname "$0")/lib.sh"
echo 'Xft.dpi: 120' | xrdb -nocpp -merge
launch_game "$1" QT_ENABLE_HIGHDPI_SCALING=0
box=$(wait_window '^tremik$')
check "the refusal box comes up, titled tremik" [ -n "$box" ]
check "and no board window" bash -c "! xdotool search --onlyvisible --name '^Tremik Puzzle  ' >/dev/null"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_exit
check "closing it ends the program" [ "$exit_status" = 0 ]
finish
