#!/usr/bin/env bash
# bench/big_saved_game.sh [MB] [SRC]: Load, then Save, of a saved game followed by MB
# megabytes of newlines (default 200), each in a fresh process: time and peak memory.
# SRC is the src/ folder of the checkout to measure (default: this one), so that an older
# version can be measured with the same program. Memory is limited to 4 GiB (ulimit -v),
# as on a modest machine, and a version that needs more reports std::bad_alloc;
# TREMIK_BENCH_LIMIT_MB sets another limit, 0 none.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
megabytes=${1:-200}
limit=${TREMIK_BENCH_LIMIT_MB:-4096}
src=$(cd "${2:-$here/../src}" && pwd)
build=$(mktemp -d)
folder=$(mktemp -d)
trap 'rm -rf "$build" "$folder"' EXIT

cmake -S "$here/big_saved_game" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTREMIK_SRC="$src" >/dev/null
cmake --build "$build" >/dev/null

file=$folder/tremik.ini
{
    printf '[Location]\r\n'
    for spot in $(seq 0 15); do
        printf 'Piece %d=%d\r\n' "$spot" "$(( spot == 0 ? 15 : spot == 15 ? 0 : spot ))"
    done
    head -c "$(( megabytes * 1000 * 1000 ))" /dev/zero | tr '\0' '\n'
} >"$file"
echo "$src: a saved game and $megabytes MB of newlines ($(stat -c %s "$file") bytes)"
for command in load save; do
    before=$(md5sum <"$file")
    start=$(date +%s.%N)
    ( (( limit == 0 )) || ulimit -v $(( limit * 1024 ))
      "$build/bench_big_saved_game" "$command" "$file" ) \
        || echo "$command: failed (status $?) after" \
                "$(awk "BEGIN { print $(date +%s.%N) - $start }") s"
    [[ $(md5sum <"$file") == "$before" ]] || echo "$command: the file changed"
done
