#!/usr/bin/env bash
# Starts the program from a fresh unpack of the release ZIP, under Wine with the
# windows platform on a virtual screen, with a demo project remembered as the last
# one, and saves a screenshot. Usage: windows-release-check.sh [SHOT.png]
# (default build-win/release-check.png); run tools/windows-release.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
shot=$(realpath -m "${1:-build-win/release-check.png}")

bash tools/install-deps.sh imagemagick
version=$(sed -n 's/^project(vitrine VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
zip=$PWD/build-win/vitrine-$version-windows-x64.zip
[ -f "$zip" ] || { echo "No $zip: run tools/windows-release.sh first" >&2; exit 1; }
cmake --build --preset windows --parallel --target vitrine-demo-project deploy_qt_runtime

check=$(mktemp -d /tmp/vitrine-release-check.XXXXXX)
mkdir "$check/program"
(cd "$check/program" && cmake -E tar xf "$zip")

# A Wine prefix of its own, as on a machine that never ran the tests.
export WINEPREFIX=$PWD/build-win/wine-release-check
wine=$PWD/.sdk/qt6-mingw/wine64
demo=$("$wine" winepath -w "$check/demo" | tr -d '\r\n')
[ -n "$demo" ] || { echo "winepath gave no Windows path for $check/demo" >&2; exit 1; }
"$wine" build-win/bin/vitrine-demo-project.exe "$demo"
# The settings file names the project as Windows does: UTF-8, no line end.
appdata=$("$wine" cmd /c echo %APPDATA% | tr -d '\r\n')
settings=$("$wine" winepath -u "$appdata\\Tavrik")
mkdir -p "$settings"
printf '%s' "$demo" > "$settings/last_dir.txt"
echo "$appdata\\Tavrik\\last_dir.txt: $(cat "$settings/last_dir.txt")"

# The headless wineserver of the steps above has no display: the program must not join it.
wineserver -k || true
sleep 1
cat > "$check/run-windowed.sh" <<INNER
cd "$check/program"
env -u QT_QPA_PLATFORM "$wine" vitrine.exe > "$check/vitrine.log" 2>&1 &
sleep 15
import -window root "$shot"
wineserver -k
# Where Wine puts the window on a screen without a window manager varies: keep the
# window, cut away the empty screen around it.
mogrify -trim +repage "$shot"
INNER
xvfb-run -a -s "-screen 0 2560x1600x24" bash "$check/run-windowed.sh"
echo "Program's output:"
cat "$check/vitrine.log"
echo "Screenshot: $shot (unpacked in $check/program)"
