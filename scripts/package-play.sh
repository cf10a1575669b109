#!/usr/bin/env bash
# The installed package as a new player meets it, run as that player under X: the
# game started with the Exec line of its desktop entry, New Game, a click and Save
# into ~/.local/share/tremik/; then after a restart Load and Save give the same
# position, and tremik-solve solves the saved file.
source "$(dirname "$0")/lib.sh"
entry=/usr/share/applications/tremik.desktop
saved=$HOME/.local/share/tremik/tremik.ini
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy

# The Exec line without its field codes, run through the shell as a launcher would.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n1 | sed 's/ *%[fFuUick]//g')
check "the Exec line runs the installed game ($exec_line)" \
    [ "$(readlink -f "$(command -v "${exec_line%% *}")")" = /usr/lib/tremik/tremik ]

start_installed() {
    sh -c "exec $exec_line" >"$scratch/stderr.log" 2>&1 &
    game_pid=$!
    board=$(wait_window '^Tremik Puzzle  ') || {
        echo "the board window never came up"
        cat "$scratch/stderr.log"
        finish
    }
    xdotool windowfocus --sync "$board"
    client_height=$(xwininfo -id "$board" | awk '/Height:/ {print $2}')
    menu_height=$((client_height - 542))
}


start_installed
deal_and_move
save_game
check "Save puts the game in ~/.local/share/tremik/" [ -f "$saved" ]
check "and nothing in the program folder" [ ! -e /usr/lib/tremik/tremik.ini ]
cp "$saved" "$scratch/first.ini"
menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]

start_installed
menu f l
check "after a restart, Load shows the saved position" wait_board == "$moved"
sleep 0.3  # the last pause of the load
save_game
check "and saving it again writes the same position" cmp -s "$saved" "$scratch/first.ini"
menu f x
wait_exit

solution=$(tremik-solve --porcelain --ini "$saved")
check "tremik-solve --ini solves the saved game in 80 moves" [ "${solution%% *}" = 80 ]
finish
