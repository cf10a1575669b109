#!/usr/bin/env bash
# An audio server that accepts the connection and never answers: the board window
# still comes up at once, takes input, and the game plays on silently and exits cleanly.
source "$(dirname "$0")/lib.sh"

server=$(mktemp -d)
socket=$server/native
# Accepts every connection, keeps it open, never writes; gives up after two minutes.
perl -MSocket -e '
    alarm 120;
    socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die;
    bind($s, pack_sockaddr_un($ARGV[0])) or die;
    listen($s, 16) or die;
    my @open;
    while (accept(my $c, $s)) { push @open, $c; open(my $f, ">>", "$ARGV[0].log"); print $f "accepted\n"; close $f }
' "$socket" &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; rm -rf "$server" "${app:-}"' EXIT
for _ in $(seq 100); do [[ -S $socket ]] && break; sleep 0.02; done

started=$(date +%s%N)
launch_game "$1" SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="unix:$socket"
# launch_game set its own clean-up; keep ours, which removes its folder too.
trap 'kill $server_pid 2>/dev/null; rm -rf "$server" "${app:-}"' EXIT
board=$(wait_window '^Tremik Puzzle  ')
shown=$(date +%s%N)
check "the board window comes up" [ -n "$board" ]
[[ -n "$board" ]] || finish
check "within 5 s, not after the audio server's 30 s" [ $(((shown - started) / 1000000)) -lt 5000 ]
client_height=$(xwininfo -id "$board" | awk '/Height:/ {print $2}')
menu_height=$((client_height - 542))

blank=$(board_image)
menu f n
check "New Game deals" wait_board != "$blank"
sleep 0.2
dealt=$(board_image)
click_spot 14
check "a click moves a piece" wait_board != "$dealt"
asked() {  # the game's sound set-up has reached the server, which now keeps it waiting
    for _ in $(seq 250); do grep -qs accepted "$socket.log" && return 0; sleep 0.02; done
    return 1
}
check "the game did ask the audio server" asked
click_spot 15
check "and the next click moves back while it waits" wait_board == "$dealt"

menu f x
wait_exit
check "Exit ends the program with status 0 while the audio set-up still hangs" [ "$exit_status" = 0 ]
finish
