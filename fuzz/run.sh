#!/bin/sh
# fuzz/run.sh [seconds]: builds the fuzz targets with clang in their own build folder
# and fuzzes for that long in all (default 60 s): half of it the saved-game reader and
# writer, the other half the wave header reader.
# Exits non-zero when the fuzzer finds a fault; the input that shows it is left in the
# build folder as crash-* (replay: fuzz_saved_game or fuzz_wave <that file>).
# TREMIK_FUZZ_BUILD chooses the build folder (default: build-fuzz beside fuzz/).
set -eu

seconds=${1:-60}
saved_game_seconds=$((seconds / 2))
wave_seconds=$((seconds - saved_game_seconds))
here=$(cd "$(dirname "$0")" && pwd)
build=${TREMIK_FUZZ_BUILD:-$here/../build-fuzz}

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja \
    -DTREMIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2

# The seeds made by the build (a file far over 1 MiB) run whole, once: fuzzing would cut
# them to -max_len.
"$build/fuzz_saved_game" "$build"/made-seeds/*

# New inputs go to the build folder's corpora; the seeds in fuzz/ stay as they are.
mkdir -p "$build/corpus" "$build/wave_corpus"
"$build/fuzz_saved_game" -max_total_time="$saved_game_seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -dict="$here/saved_game.dict" -artifact_prefix="$build/" \
    "$build/corpus" "$here/corpus"
# Headers with extreme rates, channels and sizes are among the seeds; what a header
# claims is never there in full, so short inputs reach every check.
"$build/fuzz_wave" -max_total_time="$wave_seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -dict="$here/wave.dict" -artifact_prefix="$build/" \
    "$build/wave_corpus" "$here/wave_corpus"
