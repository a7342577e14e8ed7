#!/usr/bin/env bash
# Checks both releases of tools/windows-release.sh under Wine, each in a fresh Wine
# prefix, as on a machine that never ran vitrine, with a demo project remembered
# as the last one:
#  - the ZIP: unpacked, and vitrine.exe started in its folder;
#  - the installer, over the previous version (this source built with another
#    version in project(), and a file more): while vitrine runs, setup silently and
#    with its pages, which must change nothing; an upgrade killed part-way and one
#    whose switch to the new version fails, which must leave the previous version
#    working; the upgrade with its pages once vitrine has closed, and setup again;
#    the installed program started through its Start-menu shortcut; uninstalling
#    while vitrine runs and while a file of it cannot be removed, which must change
#    nothing; then uninstalling silently, as the installed-apps list does it, which
#    must leave no file of the installation and the settings folder as it was.
# The setup's pages and vitrine's window are driven with xdotool on a display of
# their own (Xvfb), where each Windows window is an X window: a click gives a
# window the keyboard, and a key presses its default button (Return), its Cancel
# button (Escape) or closes it (Alt+F4).
# Each program runs with the windows platform in a Wine desktop with a task bar on
# a virtual screen for its screenshot, so that Wine draws the window's title bar
# with its icon.
# Usage: windows-release-check.sh [SHOT_DIR] (default build-win): writes
# release-check-zip.png, release-check-close-vitrine.png and
# release-check-setup.png there. Needs root (chattr) for the failures it makes.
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
    # An earlier check that failed may have left a file it made immutable.
    [ ! -d "$WINEPREFIX" ] || chattr -R -i "$WINEPREFIX" 2> /dev/null || true
    rm -rf "$WINEPREFIX"
    bash tools/windows-prefix.sh
    demo=$(windows_path "$check/$1-demo")
    [ -n "$demo" ] || fail "winepath gave no Windows path for $check/$1-demo"
    "$wine" build-win/bin/vitrine-demo-project.exe "$demo" ||
        fail "the demo project generator exited $? in $WINEPREFIX"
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
    # The wineserver of the steps before has another display or none: the program must not join it.
    wineserver -k || true
    sleep 1
    cat > "$check/run-windowed.sh" << INNER
env -u QT_QPA_PLATFORM "$wine" explorer /desktop=shell,2560x1600 "\$@" > "$check/vitrine.log" 2>&1 &
sleep 15
import -window root "$shot"
wineserver -k
INNER
    env -u DISPLAY xvfb-run -a -s "-screen 0 2560x1600x24" bash "$check/run-windowed.sh" "$@"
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

# --- The previous version: this source with another version and a file more ---
previous_version=0.0.1
[ "$previous_version" != "$version" ] || fail "the version in project() is $previous_version already"
previous=$PWD/build-win/previous
rm -rf "$previous"
mkdir -p "$previous/vitrine" "$previous/shared"
git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$previous/vitrine"
sed -i "s/^project(vitrine VERSION [0-9.]* /project(vitrine VERSION $previous_version /" \
    "$previous/vitrine/CMakeLists.txt"
echo "a file of the previous version only" > "$previous/vitrine/assets/retired.txt"
# The same Qt SDK, unpacked once.
ln -s "$(realpath ../shared/windows)" "$previous/shared/windows"
ln -s "$PWD/.sdk" "$previous/vitrine/.sdk"
bash "$previous/vitrine/tools/windows-release.sh" > "$check/previous-release.log" 2>&1 ||
    { cat "$check/previous-release.log"; fail "the previous version could not be built"; }
previous_setup=$previous/vitrine/build-win/vitrine-$previous_version-setup.exe
previous_stage=$previous/vitrine/build-win/release/vitrine-$previous_version
echo "The previous version: $previous_setup"

# --- The installer ---
# Setup's pages and the program's window go to a display of their own.
Xvfb -displayfd 3 -screen 0 1600x1200x24 3> "$check/display" > "$check/xvfb.log" 2>&1 &
xvfb=$!
made_immutable=()
# Whatever way the check ends, the display goes and no file stays immutable.
cleanup() {
    for file in "${made_immutable[@]}"; do chattr -i "$file" 2> /dev/null || true; done
    kill "$xvfb" 2> /dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$check/display" ] && break; sleep 0.1; done
[ -s "$check/display" ] || fail "Xvfb did not start: $(cat "$check/xvfb.log")"
export DISPLAY=:$(cat "$check/display")
unset QT_QPA_PLATFORM

fresh_prefix setup
install_dir=$(windows_variable LOCALAPPDATA)\\Programs\\vitrine
installed=$(unix_path "$install_dir")
programs=$(dirname "$installed")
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

# What makes the installation: each file with its content, the entry of the
# installed-apps list, the shortcut, and what lies beside the program's folder.
installation() {
    [ -d "$installed" ] && (cd "$installed" && find . -type d | sort &&
        find . -type f -exec sha256sum {} + | sort -k2)
    "$wine" reg query "$uninstall_key" 2> /dev/null | tr -d '\r' | sort
    [ -f "$shortcut" ] && sha256sum < "$shortcut"
    [ -d "$programs" ] && ls -a "$programs"
}
expect_unchanged() {
    local after
    after=$(installation)
    [ "$after" = "$2" ] || fail "$1 changed the installation:
$(diff <(echo "$2") <(echo "$after") || true)"
    echo "Unchanged after: $1"
}
# The installation is the release in $1 of version $2, complete, and nothing else.
expect_installed() {
    local expected found
    expected=$( (cd "$1" && find . -type f -exec sha256sum {} + && echo "uninstall.exe") |
        sed 's|  \./| |' | sort -k2)
    found=$( (cd "$installed" && find . -type f ! -name uninstall.exe -exec sha256sum {} + &&
        find . -name uninstall.exe -printf 'uninstall.exe\n') | sed 's|  \./| |' | sort -k2)
    [ "$found" = "$expected" ] || fail "$install_dir is not version $2:
$(diff <(echo "$expected") <(echo "$found") || true)"
    [ "$(ls -a "$programs")" = "$(printf '.\n..\nvitrine')" ] ||
        fail "beside $install_dir lies: $(ls "$programs")"
    # Whole outputs, as grep -q would end a pipe early and so fail it.
    resources=$(x86_64-w64-mingw32-windres -i "$installed/vitrine.exe" -O rc)
    grep -qF "VALUE \"ProductVersion\", \"$2\"" <<< "$resources" ||
        fail "the installed vitrine.exe is not $2"
    expect_value DisplayName vitrine
    expect_value DisplayVersion "$2"
    expect_value Publisher Tavrik
    expect_value DisplayIcon "$install_dir\\vitrine.exe,0"
    expect_value InstallLocation "$install_dir"
    expect_value UninstallString "\"$install_dir\\uninstall.exe\" _?=$install_dir"
    expect_value QuietUninstallString "\"$install_dir\\uninstall.exe\" /S _?=$install_dir"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
    shortcut_texts=$(strings -a "$shortcut")
    grep -qxF "$install_dir\\vitrine.exe" <<< "$shortcut_texts" ||
        fail "the Start-menu shortcut does not lead to $install_dir\\vitrine.exe"
    echo "Installed: version $2, complete, with its entry and shortcut"
}
# Runs a Windows program and expects it to fail: $1 says what it is.
expect_failure() {
    local what=$1 status=0
    shift
    "$wine" "$@" || status=$?
    [ $status -ne 0 ] || fail "$what exited 0"
    echo "$what exited $status"
}

# The windows on the display: the visible ones whose title matches $1, each as
# "id width height".
windows_named() {
    xdotool search --onlyvisible --name "$1" 2> /dev/null | while read -r id; do
        # A window may be gone by now.
        eval "$(xdotool getwindowgeometry --shell "$id" 2> /dev/null)" || continue
        echo "$id $WIDTH $HEIGHT"
    done || true
}
# Waits for a window titled $1 and prints its id: a message box ($2 = box) or a
# page or program window (page), told apart by their height.
wait_for_window() {
    local id width height
    for _ in $(seq 120); do
        while read -r id width height; do
            if { [ "$2" = box ] && [ "$height" -lt 200 ]; } ||
                { [ "$2" = page ] && [ "$height" -ge 200 ]; }; then
                sleep 1
                echo "$id"
                return
            fi
        done < <(windows_named "$1")
        sleep 0.5
    done
    fail "no $2 titled '$1' appeared"
}
# Gives the window $1 the keyboard, with a click into its top edge, where it has
# no button, and presses the key $2. Without a window manager, a window comes to
# the front only when it is raised.
press() {
    xdotool windowraise "$1" 2> /dev/null || fail "the window $1 to press $2 in is gone"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 3)) click 1
    sleep 0.5
    xdotool key "$2"
    sleep 1
}
# Presses the key $2 in the message box $1 and waits until the box is gone.
answer() {
    press "$1" "$2"
    for _ in $(seq 60); do
        [[ "$(xwininfo -id "$1" 2> /dev/null)" == *IsViewable* ]] || return 0
        sleep 0.5
    done
    fail "the message box $1 stayed after $2"
}
setup_title='^vitrine [0-9.]+ Setup'
uninstall_title='^vitrine [0-9.]+ Uninstall'
vitrine_title='Vitrine$'
# Whether the Windows program $1 runs in this Wine prefix, started by the check or not.
runs_here() {
    local pid
    for pid in $(pgrep -x "$1"); do
        grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2> /dev/null && return 0
    done
    return 1
}
vitrine_runs() { runs_here vitrine.exe; }
start_vitrine() {
    env -u QT_QPA_PLATFORM "$wine" start /unix "$shortcut" > "$check/vitrine.log" 2>&1
    wait_for_window "$vitrine_title" page > /dev/null
    vitrine_runs || fail "vitrine shows a window but does not run"
    echo "vitrine runs"
}
close_vitrine() {
    press "$(wait_for_window "$vitrine_title" page)" alt+F4
    for _ in $(seq 60); do vitrine_runs || { echo "vitrine closed"; return; }; sleep 0.5; done
    fail "vitrine did not close"
}
# Waits for the Windows program started in the background as $1 to end, and
# sets status to its exit code.
wait_for_exit() {
    for _ in $(seq 120); do kill -0 "$1" 2> /dev/null || break; sleep 0.5; done
    kill -0 "$1" 2> /dev/null && fail "a program still runs after 60 s"
    status=0
    wait "$1" || status=$?
}

"$wine" "$previous_setup" /S
expect_installed "$previous_stage" "$previous_version"
before=$(installation)

start_vitrine
expect_failure "setup /S while vitrine runs" "$setup" /S
expect_unchanged "setup /S while vitrine runs" "$before"

"$wine" "$setup" & setup_run=$!
box=$(wait_for_window "$setup_title" box)
import -window "$box" "$shots/release-check-close-vitrine.png"
answer "$box" Return
# Retry while vitrine still runs: the setup asks again.
box=$(wait_for_window "$setup_title" box)
[ -z "$(windows_named "$setup_title" | awk '$3 >= 200')" ] || fail "setup showed a page while vitrine runs"
answer "$box" Escape
wait_for_exit $setup_run
[ "$status" -ne 0 ] || fail "setup with its pages, cancelled while vitrine runs, exited 0"
expect_unchanged "setup with its pages, cancelled while vitrine runs (exit code $status)" "$before"
close_vitrine

# vitrine started while the setup shows its first page: the setup asks before it
# writes a file.
"$wine" "$setup" & setup_run=$!
page=$(wait_for_window "$setup_title" page)
start_vitrine
press "$page" Return
answer "$(wait_for_window "$setup_title" box)" Escape
sleep 2
while read -r page _; do press "$page" Return; done < <(windows_named "$setup_title")
wait_for_exit $setup_run
[ "$status" -ne 0 ] || fail "setup, cancelled after vitrine was started during its pages, exited 0"
expect_unchanged "setup cancelled after vitrine was started during its pages (exit code $status)" \
    "$before"
close_vitrine

# An upgrade killed while it writes the new version.
"$wine" "$setup" /S & setup_run=$!
for _ in $(seq 600); do
    [ -n "$(find "$programs/vitrine.installing" -type f 2> /dev/null | head -1)" ] && break
    sleep 0.05
done
kill -9 $setup_run 2> /dev/null || fail "the setup ended before it could be killed"
wait $setup_run || true
wineserver -w
[ -d "$programs/vitrine.installing" ] || fail "the killed setup had not begun to write beside $install_dir"
after=$(installation)
[ "$(grep -v '^vitrine.installing$' <<< "$after")" = "$before" ] ||
    fail "the killed setup changed the installation:
$(diff <(echo "$before") <(echo "$after") || true)"
echo "Unchanged after: an upgrade killed part-way, but for its files beside $install_dir"
start_vitrine
close_vitrine

# An upgrade whose switch fails: the installed folder cannot be renamed. The next
# setup first removes what the killed one left.
made_immutable+=("$installed")
chattr +i "$installed"
expect_failure "setup /S whose switch to the new version fails" "$setup" /S
chattr -i "$installed"
expect_unchanged "setup /S whose switch to the new version fails" "$before"

# With its pages while vitrine runs, which then closes: Retry, Install, Finish,
# which starts the new version.
start_vitrine
"$wine" "$setup" & setup_run=$!
box=$(wait_for_window "$setup_title" box)
close_vitrine
answer "$box" Return
press "$(wait_for_window "$setup_title" page)" Return
# The finish page follows once the older version is deleted.
for _ in $(seq 120); do
    [ -f "$installed/uninstall.exe" ] && [ ! -e "$programs/vitrine.replaced" ] &&
        [ "$(registry_value DisplayVersion)" = "$version" ] && break
    sleep 0.5
done
sleep 2
press "$(wait_for_window "$setup_title" page)" Return
wait_for_exit $setup_run
[ "$status" -eq 0 ] || fail "setup with its pages after vitrine closed exited $status"
close_vitrine
expect_installed "$release/$folder" "$version"

# Setup again, silently, over the same version.
"$wine" "$setup" /S
expect_installed "$release/$folder" "$version"

# A setup stopped between its two renames: the installed version lies beside its
# folder, and the next setup puts it back before it replaces it.
mv "$installed" "$programs/vitrine.replaced"
"$wine" "$setup" /S
expect_installed "$release/$folder" "$version"

# Setup into a folder that holds files of another program, which it would replace.
# (/D= takes the rest of the command line unquoted: a path without spaces.)
other=$(unix_path 'C:\other-program')
mkdir -p "$other"
echo "a file of another program" > "$other/data.txt"
before=$(installation)
expect_failure "setup /S into a folder of another program" "$setup" /S '/D=C:\other-program'
[ "$(ls -A "$other")" = data.txt ] || fail "setup into a folder of another program changed it"
expect_unchanged "setup /S into a folder of another program" "$before"

screenshot "$shots/release-check-setup.png" start /unix "$shortcut"

# Uninstalling while vitrine runs: as the installed-apps list does it, silently
# and with its pages, and by hand (uninstall.exe /S, which hands the work to a
# copy of itself and ends at once).
before=$(installation)
start_vitrine
quiet=$(registry_value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
read -r -a quiet_arguments <<< "${quiet##*\" }"
expect_failure "the quiet uninstall command while vitrine runs" "$uninstaller" "${quiet_arguments[@]}"
expect_unchanged "the quiet uninstall command while vitrine runs" "$before"
interactive=$(registry_value UninstallString)
"$wine" "$uninstaller" "${interactive##*\" }" & uninstall_run=$!
answer "$(wait_for_window "$uninstall_title" box)" Escape
wait_for_exit $uninstall_run
[ "$status" -ne 0 ] || fail "the uninstall command, cancelled while vitrine runs, exited 0"
expect_unchanged "the uninstall command, cancelled while vitrine runs (exit code $status)" "$before"
"$wine" "$installed/uninstall.exe" /S
for _ in $(seq 60); do runs_here Au_.exe || break; sleep 0.5; done
expect_unchanged "uninstall.exe /S while vitrine runs" "$before"
close_vitrine

# Uninstalling while a file of the installation cannot be moved (the last one
# taken away, so that all the others must be put back).
made_immutable+=("$installed/vitrine.exe")
chattr +i "$installed/vitrine.exe"
expect_failure "the quiet uninstall command while vitrine.exe cannot be removed" \
    "$uninstaller" "${quiet_arguments[@]}"
chattr -i "$installed/vitrine.exe"
expect_unchanged "the quiet uninstall command while vitrine.exe cannot be removed" "$before"

# And now, with vitrine closed, the quiet uninstall command.
"$wine" "$uninstaller" "${quiet_arguments[@]}" || fail "the quiet uninstall command exited $?"
wineserver -w
left=$(find "$installed" "$shortcut" 2> /dev/null || true)
[ -z "$left" ] || fail "the uninstaller left behind:
$left"
[ -z "$(ls -A "$programs")" ] || fail "beside $install_dir lies: $(ls "$programs")"
"$wine" reg query "$uninstall_key" > /dev/null 2>&1 && fail "the uninstaller left $uninstall_key"
[ "$(cat "$settings_dir/last_dir.txt" 2> /dev/null)" = "$demo" ] ||
    fail "the settings file $settings_dir/last_dir.txt is gone or changed"
wineserver -k || true
echo "Uninstalled: nothing of the installation is left, the settings folder is kept."
