#!/usr/bin/env bash
# Builds vitrine and runs every test, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < tools/build-packages.txt
bash tools/install-deps.sh "${packages[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# Further suites, each in a script of its own:
bash tools/windows-test.sh
bash tools/test-safety.sh
