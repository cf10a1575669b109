#!/usr/bin/env bash
# Installs what the game needs, builds the program folder only (no tests, no benchmarks)
# and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [[ $(id -u) -eq 0 && -n "${SUDO_USER:-}" && "$SUDO_USER" != root ]]; then
    # Packages need root; the build, the game and its saved game belong to the player.
    exec sudo -u "$SUDO_USER" --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR \
        bash -c 'scripts/build.sh --game && exec build/app/tremik'
fi
scripts/build.sh --game
exec build/app/tremik
