#!/usr/bin/env bash
# Builds vitrine for 64-bit Windows and packs build-win/vitrine-<version>-windows-x64.zip:
# the program, the pictures beside it, and the Qt and mingw DLLs and Qt plugins it
# loads. Nothing for the tests: no offscreen platform, no fonts, no test library.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(cat tools/build-packages.txt tools/windows-packages.txt)
bash tools/install-deps.sh "${packages[@]}"
bash tools/windows-sdk.sh
cmake --preset windows
cmake --build --preset windows --parallel --target vitrine

# The one place the version is written down is project() in CMakeLists.txt; the
# version resource of the program is made from it as well, and must agree.
version=$(sed -n 's/^project(vitrine VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "No version in project() of CMakeLists.txt" >&2; exit 1; }
x86_64-w64-mingw32-strings -e l build-win/bin/vitrine.exe | grep -qx "$version" ||
    { echo "vitrine.exe does not carry version $version" >&2; exit 1; }

name=vitrine-$version-windows-x64
stage=build-win/release/$name
rm -rf "$stage" "build-win/$name.zip"
mkdir -p "$stage"
cp build-win/bin/vitrine.exe "$stage/"
# The program looks for its pictures in its own folder.
find assets -maxdepth 1 -type f -exec cp {} "$stage/" \;
DEPLOY_PLUGINS="platforms/qwindows.dll imageformats/*.dll styles/*.dll" \
    .sdk/qt6-mingw/deploy-qt-mingw.sh "$stage/vitrine.exe" > /dev/null
# The deploy script always adds a font for the offscreen platform; Windows has its own.
rm -rf "$stage/fonts"

(cd "$stage" && cmake -E tar cf "../../$name.zip" --format=zip -- *)
echo "build-win/$name.zip:"
(cd "$stage" && find . -type f | sed 's|^\./|    |' | sort)
