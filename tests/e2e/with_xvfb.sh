#!/usr/bin/env bash
# Runs a command under a private X server: with_xvfb.sh [--wm] command args...
# Xvfb picks a free display itself (-displayfd), so tests can run side by side. The screen
# is 1280 x 1024 unless XVFB_SCREEN names another (such as 2800x2400x24).
set -euo pipefail
wm=0
if [[ "${1:-}" == "--wm" ]]; then
    wm=1
    shift
fi
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/log" 2>&1 &
xpid=$!
cleanup() {
    kill "$xpid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 400); do
    [[ -s "$tmp/display" ]] && break
    sleep 0.025
done
[[ -s "$tmp/display" ]] || { echo "Xvfb did not start:"; cat "$tmp/log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
if ((wm)); then
    openbox --sm-disable >/dev/null 2>&1 &
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.025
    done
fi
"$@"
