#!/usr/bin/env bash
# Installed, started through bin/tremik: the game finds its folder behind the link,
# plays its pages from there and saves beside the real executable.
source "$(dirname "$0")/lib.sh"
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
check "bin/tremik is a link into lib/tremik" [ "$(readlink -f "$prefix/bin/tremik")" = "$prefix/lib/tremik/tremik" ]
check "the desktop entry and the icon are installed" \
    [ -f "$prefix/share/applications/tremik.desktop" -a -f "$prefix/share/icons/hicolor/32x32/apps/tremik.png" ]

export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$prefix}
"$prefix/bin/tremik" >/dev/null 2>&1 &
game_pid=$!
board=$(wait_window '^Tremik Puzzle  ')
check "the board window comes up" [ -n "$board" ]
menu f n
menu f s
wait_window '^Tremik Puzzle$' >/dev/null && xdotool key Return
check "the saved game lies beside the real executable" [ -f "$prefix/lib/tremik/tremik.ini" ]
check "and not beside the link" [ ! -e "$prefix/bin/tremik.ini" ]
menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
