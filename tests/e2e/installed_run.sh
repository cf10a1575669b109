# tests/e2e/installed_run.sh: one run of an installed copy, sourced after lib.sh by the
# scripts that install the game (cmake --install, the Debian package). With rules.txt and
# CLICK.WAV hidden: New Game, a move, Save, New Game, Load, Help > Rules, Exit. Then the
# program folder must hold exactly what it held before, and the saved game lie in the data
# folder. Call: installed_run PROGRAM_FOLDER COMMAND DATA_FOLDER
installed_run() {
    local folder=$1 command=$2 data=$3 hidden before after help
    hidden=$(mktemp -d)
    before=$(cd "$folder" && find . | sort)
    # Put the hidden files back however the run ends, then run the caller's own clean-up
    # (the name of a function in cleanup, if any).
    trap "mv '$hidden'/rules.txt '$folder'/ 2>/dev/null; mv '$hidden'/CLICK.WAV '$folder'/SOUND/ 2>/dev/null; rm -rf '$hidden'; ${cleanup:-}" EXIT
    mv "$folder/rules.txt" "$hidden"/
    mv "$folder/SOUND/CLICK.WAV" "$hidden"/

    export SDL_AUDIODRIVER=dummy
    "$command" >"$hidden/stderr.log" 2>&1 &
    game_pid=$!
    board=$(wait_window '^Tremik Puzzle  ') || {
        echo "the board window never came up"
        cat "$hidden/stderr.log"
        finish
    }
    xdotool windowfocus --sync "$board"
    client_height=$(xwininfo -id "$board" | awk '/Height:/ {print $2}')
    menu_height=$((client_height - 542))

    deal_and_move
    save_game
    check "Save puts the game in the data folder" [ -f "$data/tremik.ini" ]
    check "and nothing in the program folder" [ ! -e "$folder/tremik.ini" ]
    menu f n
    wait_board != "$moved"
    menu f l
    check "Load puts the saved position back" wait_board == "$moved"
    sleep 0.3  # the last pause of the load
    menu h r
    help=$(wait_window '^Tremik Puzzle - Help$')
    check "Help > Rules opens with rules.txt hidden" [ -n "$help" ]
    xdotool key Return
    wait_gone '^Tremik Puzzle - Help$'
    check "rules.txt is not created" [ ! -e "$folder/rules.txt" ]
    check "nor CLICK.WAV" [ ! -e "$folder/SOUND/CLICK.WAV" ]
    menu f x
    wait_exit
    check "Exit" [ "$exit_status" = 0 ]

    mv "$hidden/rules.txt" "$folder"/
    mv "$hidden/CLICK.WAV" "$folder/SOUND"/
    after=$(cd "$folder" && find . | sort)
    check "the program folder holds what it held before the run" [ "$after" = "$before" ]
}
