#!/usr/bin/env bash
# Builds vitrine and runs every test, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh
ctest --preset linux --parallel "$(nproc)"

# Further suites, each in a script of its own:
bash tools/windows-test.sh
bash tools/test-safety.sh
