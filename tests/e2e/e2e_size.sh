#!/usr/bin/env bash
# Board sizes on the real program: Options > Board Size > Large makes the board window half
# as large again, a click at spot 14's centre on it moves piece 14 and one at spot 15's
# moves it back, and the next run opens at Large. On this 1280 x 1024 screen Huge does not
# fit, so choosing it changes nothing.
source "$(dirname "$0")/lib.sh"
conf=$XDG_CONFIG_HOME/tremik/tremik.conf
kept() {  # kept large: waits up to 5 s for tremik.conf to hold that board size
    for _ in $(seq 100); do
        grep -q "^board_size=$1" "$conf" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

start_game "$1"
check "the first run opens at Normal, 682 x 542 under the menu bar" \
    [ "$client_width" = 682 -a "$board_percent" = 100 ]
menu o z
xdotool key l
check "Alt+O, Z, L chooses Large, kept in tremik.conf" kept large
sleep 0.3
read_size
check "the board is then 1023 x 813 under the menu bar ($client_width x $client_height)" \
    [ "$client_width" = 1023 -a "$((client_height - menu_height))" = 813 ]

menu f n
sleep 0.3
dealt=$(board_image)
click_spot 14
wait_board != "$dealt"
check "a click at spot 14's centre on the Large board moves piece 14" [ "$(board_image)" != "$dealt" ]
click_spot 15
wait_board == "$dealt"
check "and one at spot 15's moves it back" [ "$(board_image)" = "$dealt" ]

menu o z
xdotool key h
sleep 0.3
xdotool key Escape Escape  # a greyed item leaves the menus open
read_size
check "Huge, too large for this screen, is not taken" [ "$client_width" = 1023 ]
check "and Large stays kept" kept large
menu f x
wait_exit
check "Exit after the sizes" [ "$exit_status" = 0 ]
rm -rf "$app"

start_game "$1"
check "the next run opens at Large" [ "$client_width" = 1023 ]
menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
