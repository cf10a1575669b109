#!/usr/bin/env bash
# Deals by number and best results on the real program: Medium deal 4242 dealt through
# File > New Game by Number in two runs saves the same board, the one tremik-solve deals
# for that number; then the deal won by typed piece numbers lands in results.conf.
source "$(dirname "$0")/lib.sh"
data=$(mktemp -d)
saves=$(mktemp -d)
trap 'rm -rf "$data" "$saves"' EXIT

# The saved board as one line, the pieces on spots 0 to 15.
saved_board() {
    for k in $(seq 0 15); do
        tr -d '\r' <"$app/tremik.ini" | sed -n "s/^Piece $k=//p"
    done | paste -sd' '
}

# Alt+F U, then the dialog from the keyboard: M for Medium, Tab, the number, Return.
deal_medium_4242() {
    local start
    start=$(board_image)
    menu f u
    dialog=$(wait_window '^New Game by Number$')
    check "Alt+F U opens the dialog" [ -n "$dialog" ]
    xdotool windowfocus --sync "$dialog"
    xdotool key m Tab 4 2 4 2 Return
    wait_gone '^New Game by Number$'
    check "Medium 4242 is dealt" wait_board != "$start"
    sleep 0.2
    save_game
}

for run in 1 2; do
    start_game "$1" XDG_DATA_HOME="$data"
    trap 'rm -rf "$data" "$saves" "$app"' EXIT  # start_game's own clean-up, and ours
    deal_medium_4242
    saved_board >"$saves/$run"
    check "run $run saved a whole board" [ "$(wc -w <"$saves/$run")" = 16 ]
    menu f x
    wait_exit
    check "run $run exits" [ "$exit_status" = 0 ]
    rm -rf "$app"
done
check "both runs dealt the same board ($(cat "$saves/1"))" cmp -s "$saves/1" "$saves/2"
numbered=$(XDG_CACHE_HOME=${XDG_CACHE_HOME:-$data/cache} "$1/tremik-solve" --number medium 4242 \
    | sed -n 's/^Position: //p')
check "tremik-solve --number medium 4242 deals it too" [ "$numbered" = "$(cat "$saves/1")" ]

# The deal won by typed piece numbers, followed on a board of our own.
start_game "$1" XDG_DATA_HOME="$data"
trap 'rm -rf "$data" "$saves" "$app"' EXIT
menu f n
clicks=($(grep -v '^#' "$(dirname "$0")/winning_clicks.txt"))
position=(15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0)
blank=15
for spot in "${clicks[@]}"; do
    piece=${position[$spot]}
    keys=()
    for ((i = 0; i < ${#piece}; i++)); do keys+=("${piece:$i:1}"); done
    xdotool key "${keys[@]}" Return
    position[$blank]=$piece
    position[$spot]=0
    blank=$spot
done
win=$(wait_window '^Tremik Puzzle$')
check "the typed solution brings up the win window" [ -n "$win" ]
xdotool windowfocus --sync "$win"
xdotool key Return
wait_gone '^Tremik Puzzle$'
results=$data/tremik/results.conf
deal_value() {  # deal_value KEY: the key's value in the [deal] group
    awk -F= -v key="$1" '/^\[/ {group = $0} group == "[deal]" && $1 == key {print $2}' "$results"
}
check "results.conf holds won=1 under [deal]" [ "$(deal_value won)" = 1 ]
check "and best_moves=81" [ "$(deal_value best_moves)" = 81 ]
check "and nothing under [medium], never won" [ "$(awk '/^\[medium\]/ {g = 1; next} /^\[/ {g = 0} g && /^won=/' "$results")" = "won=0" ]
menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
