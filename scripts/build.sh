#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/app/): everything, or with
# --game only the program folder (the game, tremik-solve, the sounds, the pages and the
# solver's tables), which is what playing needs and builds no tests or benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [[ "${1:-}" == "--game" ]]; then
    targets=(tremik tremik-solve)
    # Reads the whole list: grep -q would close the pipe early, which pipefail counts.
    if cmake --build build --target help | grep '^tremik_tables:' >/dev/null; then
        targets+=(tremik_tables)
    fi
    cmake --build build -j"$(nproc)" --target "${targets[@]}"
else
    cmake --build build -j"$(nproc)"
fi
