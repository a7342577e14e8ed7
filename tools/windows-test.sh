#!/usr/bin/env bash
# Builds vitrine and its tests for 64-bit Windows and runs every test under Wine,
# without a display. Needs the Qt SDK for Windows in ../shared/windows; without
# it, says so and does nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -d ../shared/windows ]; then
    echo "No $(realpath -m ../shared/windows): the tests for Windows are left out."
    exit 0
fi
started=$SECONDS

mapfile -t packages < <(cat tools/build-packages.txt tools/windows-packages.txt)
bash tools/install-deps.sh "${packages[@]}"
bash tools/windows-sdk.sh
cmake --preset windows
cmake --build --preset windows --parallel

# One Wine prefix for all tests, made before they start side by side.
export WINEPREFIX=$PWD/build-win/wine-prefix
bash tools/windows-prefix.sh
status=0
ctest --preset windows --parallel "$(nproc)" --timeout 300 || status=$?
wineserver -k || true

echo "Windows build and tests under Wine: $((SECONDS - started)) s"
exit $status
