#!/usr/bin/env bash
# Builds vitrine, writes a fresh demo project to build/demo-project and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh

rm -rf build/demo-project
build/bin/vitrine-demo-project build/demo-project
echo "Demo project: $(pwd)/build/demo-project (choose this folder with \"Vælg Projekt\")"
exec build/bin/vitrine
