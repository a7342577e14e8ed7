#!/usr/bin/env bash
# The safety suites: every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
# The tests of mounts, immutable files and owners need root and skip themselves
# without it. VITRINE_FUZZ_SECONDS sets the time of each fuzz target (60 s).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(cat tools/build-packages.txt tools/safety-packages.txt)
bash tools/install-deps.sh "${packages[@]}"

# Every test, built with the sanitizers: the first error ends the program.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVITRINE_SANITIZE=ON
cmake --build build-asan --parallel
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# Each fuzz target from its seed corpus. It writes a scratch vehicle file on
# every input: in memory where the system offers it.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DVITRINE_FUZZ=ON
cmake --build build-fuzz --parallel --target fuzz_rewrite fuzz_reader
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in rewrite reader; do
    corpus=build-fuzz/corpus/$target
    failures=build-fuzz/failures/$target
    rm -rf "$corpus"
    mkdir -p "$corpus" "$failures"
    if ! TMPDIR=$scratch build-fuzz/bin/fuzz_$target "$corpus" "fuzz/corpus/$target" \
        -max_total_time="${VITRINE_FUZZ_SECONDS:-60}" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$failures/"; then
        echo "fuzz_$target found an input that fails, saved in $failures/." >&2
        echo "Mend the fault, then add the input to tests/safety/fuzz_failures/$target/." >&2
        exit 1
    fi
done
