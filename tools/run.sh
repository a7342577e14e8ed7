#!/usr/bin/env bash
# Builds vitrine, writes a fresh demo project to build/demo-project and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < tools/build-packages.txt
bash tools/install-deps.sh "${packages[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel

rm -rf build/demo-project
build/bin/vitrine-demo-project build/demo-project
echo "Demo project: $(pwd)/build/demo-project (choose this folder with \"Vælg Projekt\")"
exec build/bin/vitrine
