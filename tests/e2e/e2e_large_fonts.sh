#!/usr/bin/env bash
# A desktop set to 120 dots per inch with scaling off is refused before the board shows.
source "$(dirname "$0")/lib.sh"
echo 'Xft.dpi: 120' | xrdb -nocpp -merge
app=$(mktemp -d)
trap 'rm -rf "$app"' EXIT
cp -r "$1"/. "$app"/
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$app}
QT_ENABLE_HIGHDPI_SCALING=0 "$app/tremik" >/dev/null 2>&1 &
game_pid=$!
box=$(wait_window '^tremik$')
check "the refusal box comes up, titled tremik" [ -n "$box" ]
check "and no board window" bash -c "! xdotool search --onlyvisible --name '^Tremik Puzzle  ' >/dev/null"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_exit
check "closing it ends the program" [ "$exit_status" = 0 ]
finish
