#!/usr/bin/env bash
# The safety suites: every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
# The tests of mounts, immutable files and owners need root and skip themselves
# without it, and CTest counts a skipped case as passed: this script says how
# many cases of the safety tests ran and how many skipped, and fails when one
# skipped although it runs as root with every package of safety-packages.txt.
# VITRINE_FUZZ_SECONDS sets the time of each fuzz target (60 s).
set -euo pipefail
cd "$(dirname "$0")/.."

# Counts the cases of the named tests in a CTest log, from the result line that
# QtTest prints for each: "<ran> <skipped>" on standard output, the skipped ones'
# lines on standard error. A skip in initTestCase skips the whole program and
# counts as one case; the passes of initTestCase and cleanupTestCase are none.
count_cases() {
    local log=$1
    shift
    awk -v tests="$*" '
        BEGIN { n = split(tests, names, " "); for (i = 1; i <= n; ++i) wanted[names[i]] = 1 }
        /^[0-9]+\/[0-9]+ Test: / { current = $3; next }
        !(current in wanted) { next }
        /^SKIP   : / { ++skipped; print > "/dev/stderr"; next }
        /^(PASS   |FAIL!  |XFAIL  |XPASS  |BPASS  |BFAIL  |BXPASS |BXFAIL ): / &&
            !/::(initTestCase|cleanupTestCase)\(\)/ { ++ran }
        END { printf "%d %d\n", ran, skipped }' "$log"
}

all_installed() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            return 1
    done
}

mapfile -t packages < <(cat tools/build-packages.txt tools/safety-packages.txt)
bash tools/install-deps.sh "${packages[@]}"

# Every test, built with the sanitizers: the first error ends the program.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVITRINE_SANITIZE=ON
cmake --build build-asan --parallel
# Listed before the run: listing the tests (ctest -N) empties the log of the last run.
mapfile -t safety_tests < <(ctest --test-dir build-asan -N -L safety | sed -n 's/^ *Test *#[0-9]*: //p')
status=0
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" || status=$?

skips=build-asan/safety-skips.txt
read -r ran skipped < <(count_cases build-asan/Testing/Temporary/LastTest.log \
    "${safety_tests[@]}" 2>"$skips")
echo "Safety tests (${safety_tests[*]}): $ran cases ran, $skipped skipped."
if [ "$skipped" -gt 0 ]; then
    sed 's/^/  /' "$skips"
    mapfile -t safety_packages < tools/safety-packages.txt
    if [ "$(id -u)" -eq 0 ] && all_installed "${safety_packages[@]}"; then
        echo "Run as root with every package of tools/safety-packages.txt, no safety case may skip." >&2
        status=1
    fi
fi
[ "$status" -eq 0 ] || exit "$status"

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
