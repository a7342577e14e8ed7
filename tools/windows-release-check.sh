#!/usr/bin/env bash
# Checks both releases of tools/windows-release.sh under Wine, each in a fresh Wine
# prefix, as on a machine that never ran vitrine, with a demo project remembered
# as the last one:
#  - the ZIP: unpacked, and vitrine.exe started in its folder;
#  - the installer: an older version installed first and this one over it, both
#    silently; the installed program started through its Start-menu shortcut;
#    then removed silently, as the installed-apps list does it. Fails if a file of
#    the installation is left behind or the settings folder is gone.
# Each program runs with the windows platform in a Wine desktop with a task bar on
# a virtual screen, so that Wine draws the window's title bar with its icon; the
# window is saved as a screenshot.
# Usage: windows-release-check.sh [SHOT_DIR] (default build-win): writes
# release-check-zip.png and release-check-setup.png there.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=$(realpath -m "${1:-build-win}")

mapfile -t packages < tools/release-packages.txt
bash tools/install-deps.sh "${packages[@]}"
version=$(sed -n 's/^project(vitrine VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
folder=vitrine-$version
zip=$PWD/build-win/$folder-windows-x64.zip
setup=$PWD/build-win/$folder-setup.exe
release=$PWD/build-win/release
for file in "$zip" "$setup" "$release/files.nsh"; do
    [ -f "$file" ] || { echo "No $file: run tools/windows-release.sh first" >&2; exit 1; }
done
cmake --build --preset windows --parallel --target vitrine-demo-project deploy_qt_runtime

check=$(mktemp -d /tmp/vitrine-release-check.XXXXXX)
wine=$PWD/.sdk/qt6-mingw/wine64
mkdir -p "$shots"

fail() {
    echo "Release check failed: $*" >&2
    exit 1
}

unix_path() { "$wine" winepath -u "$1" | tr -d '\r\n'; }
windows_path() { "$wine" winepath -w "$1" | tr -d '\r\n'; }
windows_variable() { "$wine" cmd /c echo "%$1%" | tr -d '\r\n'; }

# A new Wine prefix of its own for the check named $1, with a demo project that
# the settings file names as the last one.
fresh_prefix() {
    wineserver -k 2> /dev/null || true
    export WINEPREFIX=$PWD/build-win/wine-release-$1
    rm -rf "$WINEPREFIX"
    demo=$(windows_path "$check/$1-demo")
    [ -n "$demo" ] || fail "winepath gave no Windows path for $check/$1-demo"
    "$wine" build-win/bin/vitrine-demo-project.exe "$demo"
    # The settings file names the project as Windows does: UTF-8, no line end.
    settings_dir=$(unix_path "$(windows_variable APPDATA)\\Tavrik")
    mkdir -p "$settings_dir"
    printf '%s' "$demo" > "$settings_dir/last_dir.txt"
    echo "$(windows_variable APPDATA)\\Tavrik\\last_dir.txt: $demo"
}

# Runs a Windows command line in a Wine desktop with a task bar and saves the
# window it opens to $1: the desktop is cut away, and the task bar, which Wine
# draws without the program's icon.
screenshot() {
    local shot=$1
    shift
    # The headless wineserver of the steps before has no display: the program must not join it.
    wineserver -k || true
    sleep 1
    cat > "$check/run-windowed.sh" << INNER
env -u QT_QPA_PLATFORM "$wine" explorer /desktop=shell,2560x1600 "\$@" > "$check/vitrine.log" 2>&1 &
sleep 15
import -window root "$shot"
wineserver -k
INNER
    xvfb-run -a -s "-screen 0 2560x1600x24" bash "$check/run-windowed.sh" "$@"
    mogrify -crop 2560x1560+0+0 +repage -trim +repage "$shot"
    echo "Program's output:"
    cat "$check/vitrine.log"
    [ "$(identify -format %w "$shot")" -ge 800 ] || fail "no window in $shot"
    echo "Screenshot: $shot"
}

# --- The ZIP ---
fresh_prefix zip
mkdir "$check/zip"
(cd "$check/zip" && cmake -E tar xf "$zip")
[ "$(ls "$check/zip")" = "$folder" ] || fail "the ZIP holds more than the folder $folder"
(cd "$check/zip/$folder" && screenshot "$shots/release-check-zip.png" vitrine.exe)

# --- The installer ---
fresh_prefix setup
install_dir=$(windows_variable LOCALAPPDATA)\\Programs\\vitrine
installed=$(unix_path "$install_dir")
shortcut=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")/vitrine.lnk
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vitrine'
registry_value() {
    "$wine" reg query "$uninstall_key" /v "$1" 2> /dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}
expect_value() {
    [ "$(registry_value "$1")" = "$2" ] ||
        fail "$uninstall_key\\$1 is '$(registry_value "$1")', not '$2'"
}

# An older version of the installer, whose installation has a file that this
# version no longer has: installing this version must remove it.
mkdir "$check/older"
echo "a file of the older version" > "$check/older/retired.txt"
sed 's/^!define VERSION .*/!define VERSION "0.0.1"/' build-win/vitrine_release.nsh > "$check/older.nsh"
awk -v file="$check/older/retired.txt" '
    { print }
    /^!macro install_files/ { print "    SetOutPath \"$INSTDIR\""; print "    File \"" file "\"" }
    /^!macro uninstall_files/ { print "    Delete \"$INSTDIR\\retired.txt\"" }
' "$release/files.nsh" > "$check/older-files.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DNAMES="$check/older.nsh" -DFILES="$check/older-files.nsh" \
    -DOUTFILE="$check/older-setup.exe" tools/release/vitrine.nsi
"$wine" "$check/older-setup.exe" /S
[ -f "$installed/retired.txt" ] || fail "the older version did not install $install_dir\\retired.txt"
expect_value DisplayVersion 0.0.1

"$wine" "$setup" /S
expected=$( (cd "$release/$folder" && find . -type f && echo ./uninstall.exe) | sort)
found=$( (cd "$installed" && find . -type f) | sort)
[ "$found" = "$expected" ] ||
    fail "$install_dir holds other files than the release:
$(diff <(echo "$expected") <(echo "$found") || true)"
expect_value DisplayName vitrine
expect_value DisplayVersion "$version"
expect_value Publisher Tavrik
expect_value DisplayIcon "$install_dir\\vitrine.exe,0"
expect_value UninstallString "\"$install_dir\\uninstall.exe\""
expect_value QuietUninstallString "\"$install_dir\\uninstall.exe\" /S"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
strings -a "$shortcut" | grep -qxF "$install_dir\\vitrine.exe" ||
    fail "the Start-menu shortcut does not lead to $install_dir\\vitrine.exe"
echo "Installed into $install_dir, shortcut $shortcut"

screenshot "$shots/release-check-setup.png" start /unix "$shortcut"

# As the installed-apps list does: the quiet uninstall command. The uninstaller
# runs on from a copy of itself; wineserver ends once every program has.
quiet=$(registry_value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
"$wine" "$uninstaller" ${quiet##*\"}
wineserver -w
left=$(find "$installed" "$shortcut" 2> /dev/null || true)
[ -z "$left" ] || fail "the uninstaller left behind:
$left"
"$wine" reg query "$uninstall_key" > /dev/null 2>&1 && fail "the uninstaller left $uninstall_key"
[ "$(cat "$settings_dir/last_dir.txt" 2> /dev/null)" = "$demo" ] ||
    fail "the settings file $settings_dir/last_dir.txt is gone or changed"
wineserver -k || true
echo "Uninstalled: nothing of the installation is left, the settings folder is kept."
