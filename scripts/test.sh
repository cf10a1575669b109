#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: the whole suite, then
# the suite once more under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the saved-game fuzzer for a bounded time, then the Debian package: built with
# Unix Makefiles (the suites above use Ninja), checked, installed, played by a new
# user, and purged.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh --test
# Qt wants a private runtime folder; a bare CI machine has none (mktemp -d is 0700).
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR=$(mktemp -d)
fi

scripts/build.sh
(cd build && ctest --output-on-failure -j2)

echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer (${SECONDS} s so far)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREMIK_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/lsan.supp ctest --output-on-failure -j2)

echo "== fuzzing the saved-game reader (${SECONDS} s so far)"
fuzz/run.sh "${TREMIK_FUZZ_SECONDS:-60}"

echo "== the Debian package (${SECONDS} s so far)"
scripts/test-package.sh
echo "== all passed in ${SECONDS} s"
