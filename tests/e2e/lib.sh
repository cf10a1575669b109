# tests/e2e/lib.sh: playing the real program under X with xdotool. Sourced by the
# scenario scripts, which get the built program folder as their first argument.
set -uo pipefail

passed=0
failed=0
# The player's options, shared by every run of the game in one scenario and by no other.
options_home=$(mktemp -d)
export XDG_CONFIG_HOME=$options_home
check() {  # check "what" command...
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}
finish() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null
    echo "$passed passed, $failed failed"
    ((failed == 0))
    exit
}

# Starts the game from a copy of the program folder of our own, so the saved game
# and the help pages that the game may create never touch the build. Settings after
# the folder go into the game's environment: launch_game DIR [VAR=value...]
launch_game() {
    app=$(mktemp -d)
    trap 'rm -rf "$app" "$options_home"' EXIT
    cp -r "$1"/. "$app"/
    shift
    export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$app}
    # The best results go to a data folder of the copy's, unless the caller names one.
    env XDG_DATA_HOME="$app/data" "$@" "$app/tremik" >"$app/stderr.log" 2>&1 &
    game_pid=$!
}

# Starts the game and waits for its board window: start_game DIR [VAR=value...]
start_game() {
    launch_game "$@"
    board=$(wait_window '^Tremik Puzzle  ') || { echo "the board window never came up"; finish; }
    xdotool windowfocus --sync "$board"
    read_size
}

# The board window's client size, the board's size in per cent (100, 150 or 200) and the
# menu bar's height above it.
read_size() {
    client_width=$(xwininfo -id "$board" | awk '/Width:/ {print $2}')
    client_height=$(xwininfo -id "$board" | awk '/Height:/ {print $2}')
    board_percent=$((client_width * 100 / 682))
    menu_height=$((client_height - 542 * board_percent / 100))
}

# Prints the id of the visible window whose name matches, waiting up to 10 s.
wait_window() {
    local id
    for _ in $(seq 500); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.02
    done
    return 1
}

# Waits until no visible window matches, up to 10 s.
wait_gone() {
    for _ in $(seq 500); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.02
    done
    return 1
}

app_windows() {  # how many windows of the game are on screen, menus included
    xdotool search --onlyvisible --class '^tremik$' 2>/dev/null | wc -l
}

menu() {  # menu f n: Alt+F, then N, once the menu is open
    local before
    xdotool windowfocus --sync "$board"
    before=$(app_windows)
    xdotool key "alt+$1"
    for _ in $(seq 250); do
        (($(app_windows) > before)) && break
        sleep 0.02
    done
    xdotool key "$2"
    sleep 0.1
}

# Waits up to 10 s until the board's fingerprint is (==) or is no longer (!=) the
# given one: wait_board == "$fingerprint"
wait_board() {
    for _ in $(seq 200); do
        [ "$(board_image)" "$1" "$2" ] && return 0
        sleep 0.05
    done
    return 1
}

# The spots' top-left corners in the client area under the menu bar, on the Normal board;
# a click goes to the spot's centre on the board at its size.
spot_left=(475 475 538 589 620 625 606 564 506 445 388 346 326 331 363 413)
spot_top=(177 25 38 74 129 192 253 299 323 323 298 252 193 130 76 39)
click_spot() {
    local percent=${board_percent:-100}
    xdotool mousemove --window "$board" $((((spot_left[$1] + 21) * percent + 50) / 100)) \
        $((((spot_top[$1] + 21) * percent + 50) / 100 + menu_height)) click 1
}

# Saves and closes the box that says how it went.
save_game() {
    menu f s
    wait_window '^Tremik Puzzle$' >/dev/null && xdotool key Return
    wait_gone '^Tremik Puzzle$'
}

# New Game, then piece 14 into the blank; sets dealt and moved to the board's
# fingerprints after each.
deal_and_move() {
    local start
    start=$(board_image)
    menu f n
    wait_board != "$start"
    sleep 0.2
    dealt=$(board_image)
    click_spot 14
    wait_board != "$dealt"
    sleep 0.2
    moved=$(board_image)
}

# File > Exit, checked to end the game with status 0 within 1.5 s: exit_at_once "during X"
exit_at_once() {
    local started ms
    started=$(date +%s%N)
    menu f x
    wait_exit
    ms=$((($(date +%s%N) - started) / 1000000))
    check "Exit $1 ends the program at once (status $exit_status, $ms ms)" \
        [ "$exit_status" = 0 -a "$ms" -lt 1500 ]
}

# A fingerprint of what the board window shows above its bottom strip, where the move
# count and the captions come and go.
board_image() {
    local width height
    read -r width height < <(xwininfo -id "$board" | awk '/Width:/ {w = $2} /Height:/ {h = $2}
                                                         END {print w, h}')
    import -window "$board" -crop "${width}x$((height - 40))+0+0" rgb:- 2>/dev/null | md5sum
}

# Waits up to 10 s for the game to end and sets exit_status (run it in this shell,
# not in $(...): only the shell that started the game can collect its status).
wait_exit() {
    exit_status="still running"
    for _ in $(seq 500); do
        # A child that has ended stays a zombie until waited for.
        if [[ ! -e /proc/$game_pid ]] || [[ $(awk '{print $3}' /proc/$game_pid/stat) == Z ]]; then
            wait "$game_pid"
            exit_status=$?
            game_pid=
            return 0
        fi
        sleep 0.02
    done
}
