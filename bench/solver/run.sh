#!/bin/sh
# bench/solver/run.sh: builds the solver's benchmark in Release in its own build folder and
# runs it. Arguments go to the benchmark: --compare (the earlier solver beside today's),
# --limit SECONDS (per position, default 600),
# --count N (the first N positions of each set; by default all 100 walks and the first 60
# uniform positions), --repeat N (time each solve as the fastest of N runs, for a busy
# machine), --positions FILE (once per set; by default walks.txt, then positions.txt).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TREMIK_BENCH_BUILD:-$root/build-bench-solver}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_solver -j2 >/dev/null
exec "$build/bench/solver/bench_solver" "$@"
