#!/usr/bin/env bash
# The board as a screen reader sees it, over AT-SPI: the game under Xvfb with a session
# bus and the accessibility bus of its own; pyatspi reads the spots after New Game,
# invokes "Move" on spot 14 and reads the names that changed.
# With a locale after the program folder (e2e_atspi.sh APP de_DE.UTF-8), the game runs
# with LANG set to it alone, and only the menu bar's titles are read, in that language.
if [[ -z "${TREMIK_IN_SESSION:-}" ]]; then
    # Private folders, so that the bus and its services write nothing into the home folder.
    run=$(mktemp -d)
    trap 'rm -rf "$run"' EXIT
    mkdir -m 700 "$run/runtime"
    mkdir "$run/config" "$run/cache" "$run/data"
    export XDG_RUNTIME_DIR=$run/runtime XDG_CONFIG_HOME=$run/config XDG_CACHE_HOME=$run/cache \
        XDG_DATA_HOME=$run/data TREMIK_IN_SESSION=1
    dbus-run-session -- bash "$0" "$@"
    exit
fi
source "$(dirname "$0")/lib.sh"
atspi() { /usr/bin/python3 "$(dirname "$0")/atspi_board.py" "$@"; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null' EXIT
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The menu bar's titles as a screen reader reads them, by the locale the game runs in.
declare -A menu_titles=(
    [C.UTF-8]="File|Move|Options|Help"
    [de_DE.UTF-8]="Datei|Zug|Optionen|Hilfe"
    [fr_FR.UTF-8]="Fichier|Coups|Options|Aide"
)
locale=${2:-C.UTF-8}
if [[ -n "${2:-}" ]]; then
    # LANG alone, as a desktop session sets it.
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=$locale
fi
start_game "$1"
check "the menu bar's titles in $locale" \
    [ "$(atspi menus | paste -sd '|')" = "${menu_titles[$locale]}" ]
if [[ -n "${2:-}" ]]; then
    finish
fi
run_events=$(mktemp)
trap 'kill "$bus_pid" 2>/dev/null; rm -f "$run_events"' EXIT
menu f n

check "the board is a named panel that states the position" \
    [ "$(atspi board)" = "panel|Board|Blank on spot 15; out of place: piece 15 on the hub" ]
names=$(atspi names | paste -sd '|')
check "sixteen spot names after New Game" [ "$names" = "Hub: piece 15|Spot 1: piece 1|Spot 2: piece 2|Spot 3: piece 3|Spot 4: piece 4|Spot 5: piece 5|Spot 6: piece 6|Spot 7: piece 7|Spot 8: piece 8|Spot 9: piece 9|Spot 10: piece 10|Spot 11: piece 11|Spot 12: piece 12|Spot 13: piece 13|Spot 14: piece 14|Spot 15: blank" ]
check "spot 14 is a button that can move, with a Move action" \
    [ "$(atspi spot 14)" = "push button|can move|Move" ]
check "spot 13 cannot" [ "$(atspi spot 13)" = "push button||Move" ]

before=$(board_image)
atspi move 14
check "Move on spot 14 moves its piece" wait_board != "$before"
names=$(atspi names | sed -n '14,16p' | paste -sd '|')
check "the changed names" [ "$names" = "Spot 13: piece 13|Spot 14: blank|Spot 15: piece 14" ]
check "the board's new description" \
    [ "$(atspi board)" = "panel|Board|Blank on spot 14; out of place: piece 14 on spot 15, piece 15 on the hub" ]

# What a screen reader hears: a keyboard move renames the spots and focuses the
# cursor's spot again; a piece that cannot move says so.
atspi listen 6 >"$run_events" 2>&1 &
listener=$!
for _ in $(seq 100); do grep -q listening "$run_events" && break; sleep 0.05; done
xdotool windowfocus --sync "$board"
xdotool key Left   # the cursor appears on spot 13, the piece next to the blank
sleep 0.3
xdotool key space  # piece 13 slides into spot 14
sleep 0.3
xdotool key 7 Return
wait "$listener"
# Each event line is event|name|description, both read when the event came.
heard() { grep -q "^$(printf '%s' "$1" | sed 's/[][\.*^$]/\\&/g')" "$run_events"; }
check "the cursor's spot is focused" heard "focus:|Spot 13: piece 13|"
check "the moved piece's new spot is renamed" \
    heard "object:property-change:accessible-name|Spot 14: piece 13|"
check "the spot it left is renamed" heard "object:property-change:accessible-name|Spot 13: blank|"
check "and focused again" heard "focus:|Spot 13: blank|"
check "which says where the piece went" \
    heard "object:property-change:accessible-description|Spot 13: blank|piece 13 moved to spot 14"
check "the board states the new position" \
    heard "object:property-change:accessible-description|Board|Blank on spot 13; out of place: piece 13 on spot 14, piece 14 on spot 15, piece 15 on the hub"
check "a piece that cannot move says so" \
    heard "object:property-change:accessible-description|Spot 7: piece 7|piece 7 cannot move"

# The win: a saved game one move from solved, loaded, and the hub's piece moved home.
# (With no solver tables in the private cache, the score line has no shortest length.)
printf '[Location]\r\n' >"$app/tremik.ini"
position=(1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15)
for k in "${!position[@]}"; do printf 'Piece %d=%d\r\n' "$k" "${position[$k]}"; done >>"$app/tremik.ini"
menu f l
loaded="panel|Board|Blank on spot 1; out of place: piece 1 on the hub"
for _ in $(seq 100); do [ "$(atspi board)" = "$loaded" ] && break; sleep 0.1; done
check "the saved game is loaded" [ "$(atspi board)" = "$loaded" ]
atspi move 0
win=$(wait_window '^Tremik Puzzle$')
check "Move on the hub wins" [ -n "$win" ]
read_win=$(atspi win)
# The message is read from the window's labels as it comes up; a description of the window
# or of OK would be read as well, and the player would hear it two or three times.
check "the win window is named by its heading, with no description" \
    [ "$(sed -n 1p <<<"$read_win")" = "dialog|Well Done!|" ]
check "nor has its OK button" [ "$(sed -n 2p <<<"$read_win")" = "push button|OK|" ]
xdotool windowfocus --sync "$win"
xdotool key Return
wait_gone '^Tremik Puzzle$'

menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
