#!/usr/bin/env bash
# Installs what is missing for the native build and builds vitrine, its tests and
# tools into build/ (the linux preset of CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < tools/build-packages.txt
bash tools/install-deps.sh "${packages[@]}"
cmake --preset linux
cmake --build --preset linux --parallel
