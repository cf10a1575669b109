#!/usr/bin/env bash
# Options on the real program: Sound off through the menu is kept in tremik.conf and is
# still off in the next run; and a moved piece is seen on its way, then on its spot.
source "$(dirname "$0")/lib.sh"
conf=$XDG_CONFIG_HOME/tremik/tremik.conf

start_game "$1"
menu o s
check "Alt+O, S turns Sound off, kept in tremik.conf" \
    bash -c "for _ in \$(seq 100); do grep -q '^sound=false' '$conf' && exit 0; sleep 0.05; done; exit 1"
menu f x
wait_exit
rm -rf "$app"

start_game "$1"
# Sound starts off in the new run: the item is unchecked, so choosing it turns Sound on.
menu o s
check "the next run starts with Sound off" \
    bash -c "for _ in \$(seq 100); do grep -q '^sound=true' '$conf' && exit 0; sleep 0.05; done; exit 1"

# A slide takes 120 ms. Pictures taken all the while, from before the click to well after
# it, catch the piece between the spots; the last shows it on its spot. A picture takes
# tens of milliseconds, so three takers start a little apart, and a slow machine has a few
# tries, each a move back and forth.
menu f n
sleep 0.3
dealt=$(board_image)
click_spot 14
sleep 0.3
moved=$(board_image)
shots=$(mktemp -d)
midway=no
for try in 1 2 3; do
    for taker in 1 2 3; do
        ( for _ in 1 2 3 4 5 6; do board_image; done >"$shots/$try.$taker" ) &
        sleep 0.02
    done
    click_spot 15
    sleep 0.5
    settled=$(board_image)
    grep -qv -e "$dealt" -e "$moved" "$shots/$try".* && midway=yes
    [[ $midway == yes ]] && break
    click_spot 14
    sleep 0.3
done
check "pictures taken during the slide show the piece on its way" [ "$midway" = yes ]
check "and after it, on its spot" [ "$settled" = "$dealt" ]
rm -rf "$shots"

menu f x
wait_exit
check "Exit" [ "$exit_status" = 0 ]
finish
