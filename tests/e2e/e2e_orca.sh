#!/usr/bin/env bash
# What a blind player hears: the game under Xvfb with openbox, a session bus and the
# accessibility bus of its own, and the real screen reader, Orca, whose debug log has every
# line it speaks. Plays New Game, the arrows to spot 14, Space, Undo and Redo, H, a typed
# piece that cannot move, a load and a typed win, and checks what was spoken.
# Skips (77) only where Orca is not installed.
command -v orca >/dev/null || { echo "orca is not installed"; exit 77; }
if [[ -z "${TREMIK_IN_SESSION:-}" ]]; then
    # Private folders, so that the buses, Orca and its settings write nothing into the home
    # folder; Orca's debug log goes there too.
    run=$(mktemp -d)
    trap 'rm -rf "$run"' EXIT
    mkdir -m 700 "$run/runtime"
    mkdir "$run/home" "$run/config" "$run/cache" "$run/data"
    # The solver's tables stay where the test run keeps them.
    export HOME=$run/home XDG_RUNTIME_DIR=$run/runtime XDG_CONFIG_HOME=$run/config \
        XDG_CACHE_HOME=${XDG_CACHE_HOME:-$run/cache} XDG_DATA_HOME=$run/data TREMIK_RUN=$run \
        TREMIK_IN_SESSION=1
    dbus-run-session -- bash "$0" "$@"
    exit
fi
source "$(dirname "$0")/lib.sh"
log=$TREMIK_RUN/orca.log

# Every helper is started here, so that each is ended by its own pid.
pids=()
stop_all() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null
    # Orca may take its time over SIGTERM, or ignore it.
    local pid
    kill "${pids[@]}" 2>/dev/null
    for pid in "${pids[@]}"; do
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    {
        kill -9 "${pids[@]}"
        wait "${pids[@]}"
    } 2>/dev/null
    rm -rf "${app:-}"
}
trap stop_all EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
sleep 0.5

# Orca logs each line it would speak before handing it to its speech server; with no
# server (and no braille display) it logs them all the same, and nothing waits on a sound
# device that a test machine lacks. It is ready once it listens for events on the
# accessibility bus.
/usr/bin/python3 "$(dirname "$0")/orca_logged.py" --disable speech --disable braille \
    --disable braille-monitor --debug-file="$log" >"$TREMIK_RUN/orca.out" 2>&1 &
pids+=($!)
a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed "s/^('\(.*\)',)$/\1/")
listening() {
    gdbus call --address "$a11y" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/registry \
        --method org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | grep -q "'Focus:"
}
for _ in $(seq 300); do listening && break; sleep 0.1; done
check "Orca listens" listening

# The hint comes at once, with no table build in between (the build's progress window is
# one of the places the focus comes back from, covered by the widget tests).
"$1/tremik-solve" --deal >/dev/null
# What Orca has spoken since the step began, one line each.
step_start=0
step() { step_start=$(wc -l <"$log"); }
spoken() {
    tail -n +"$((step_start + 1))" "$log" | sed -n "s/.*SPEECH OUTPUT: '\(.*\)' \?{.*/\1/p"
}
# Waits up to 10 s for a spoken line that matches the pattern (grep -E), then a moment
# more, so that a line said twice would be seen twice.
hears() {
    for _ in $(seq 100); do
        spoken | grep -qE -- "$1" && { sleep 0.5; return 0; }
        sleep 0.1
    done
    return 1
}
times() { spoken | grep -cE -- "$1"; }
press() { xdotool key --clearmodifiers "$@"; }
# Alt+letter, then the item's letter once the menu is open. A menu can close as soon as
# it opens when its keyboard grab meets the one the accessibility bus takes for the key
# just pressed, so it is opened again until it stays.
menu_key() {
    local before
    before=$(app_windows)
    for _ in $(seq 10); do
        press "alt+$1"
        sleep 0.5
        (($(app_windows) > before)) && break
        press Escape  # the menu bar may still hold the keys
        sleep 0.5
    done
    press "$2"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
step
start_game "$1"
trap stop_all EXIT  # start_game set a trap of its own
xdotool windowactivate --sync "$board"
check "the window is named for the game" hears "^Tremik Puzzle frame"
check "before the first deal the board says how to start" \
    hears "^No game yet. Press Alt\+F, then N, for a new game."
step
menu_key f n
check "New Game: the board says where things are" \
    hears "^Blank on spot 15; out of place: piece 15 on the hub"
step
press Left Left Left  # the cursor appears on spot 1, then goes to 15 (the blank) and 14
check "the arrows reach spot 14" hears "^Spot 14: piece 14 push button"
step
press space
check "Space moves piece 14, said once" hears "piece 14 moved to spot 15"
check "(said once)" [ "$(times "piece 14 moved")" = 1 ]
step
press ctrl+z
check "Undo says the move it takes back" hears "Undo: piece 14 back to spot 14"
step
press ctrl+y
check "Redo says the move it plays again" hears "Redo: piece 14 to spot 15"
step
press h
check "H says the hint" hears "Move piece 13 \(80 to go\)"
step
press 7 Return
check "a typed piece that cannot move says so" hears "piece 7 cannot move"
check "(said once)" [ "$(times "cannot move")" = 1 ]
# A saved game one move from solved: the hub's piece 1 goes home.
printf '[Location]\r\n' >"$app/tremik.ini"
position=(1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15)
for k in "${!position[@]}"; do
    printf 'Piece %d=%d\r\n' "$k" "${position[$k]}"
done >>"$app/tremik.ini"
step
menu_key f l
check "the load's end says where the blank is" hears "Saved game loaded. Blank on spot 1"
step
press 1 Return
check "a typed win brings the win window" hears "^Well Done! dialog"
check "which says its message exactly once" \
    [ "$(times "You have solved the Tremik Puzzle")" = 1 ]
if ((failed > 0)); then
    step_start=0
    echo "Orca spoke:"
    spoken | sed 's/^/    /'
fi
finish
