#!/usr/bin/env bash
# Builds vitrine for 64-bit Windows and writes its two releases into build-win/,
# each with a SHA-256 file beside it in sha256sum's format:
#   vitrine-<version>-windows-x64.zip  one folder, vitrine-<version>, to unpack anywhere
#   vitrine-<version>-setup.exe        an installer for the current user alone
# Both hold the program, the pictures beside it, the Qt and mingw DLLs and Qt
# plugins it loads, a README for users and the licences of what they ship.
# Nothing for the tests: no offscreen platform, no fonts, no test library.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(cat tools/build-packages.txt tools/windows-packages.txt \
    tools/release-packages.txt)
bash tools/install-deps.sh "${packages[@]}"
bash tools/windows-sdk.sh
cmake --preset windows
cmake --build --preset windows --parallel --target vitrine

# The one place the version is written down is project() in CMakeLists.txt; the
# program's resources are made from it as well, and must agree.
version=$(sed -n 's/^project(vitrine VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "No version in project() of CMakeLists.txt" >&2; exit 1; }
resources=$(x86_64-w64-mingw32-windres -i build-win/bin/vitrine.exe -O rc)
for wanted in "VALUE \"ProductVersion\", \"$version\"" "VALUE \"CompanyName\", \"Tavrik\"" \
    '"IDI_ICON1" 14 /* RT_GROUP_ICON */' '1 24 /* RT_MANIFEST */'; do
    grep -qF -- "$wanted" <<< "$resources" ||
        { echo "vitrine.exe's resources lack: $wanted" >&2; exit 1; }
done
# The README names the Qt version it ships.
qt_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")/\1/p' \
    .sdk/qt6-mingw/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake)
grep -q "Qt $qt_version " tools/release/README.txt ||
    { echo "tools/release/README.txt does not name Qt $qt_version" >&2; exit 1; }

folder=vitrine-$version
zip=$folder-windows-x64.zip
setup=$folder-setup.exe
release=build-win/release
stage=$release/$folder
rm -rf "$release" build-win/"$zip"* build-win/"$setup"*
mkdir -p "$stage"
cp build-win/bin/vitrine.exe "$stage/"
# The program looks for its pictures in its own folder.
find assets -maxdepth 1 -type f -exec cp {} "$stage/" \;
DEPLOY_PLUGINS="platforms/qwindows.dll imageformats/*.dll styles/*.dll" \
    .sdk/qt6-mingw/deploy-qt-mingw.sh "$stage/vitrine.exe" > /dev/null
# The deploy script always adds a font for the offscreen platform; Windows has its own.
rm -rf "$stage/fonts"

# Texts as Windows editors read them best: UTF-8 with a byte-order mark, CR LF.
windows_text() { { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$1"; } > "$2"; }
sed "s/@VERSION@/$version/g" tools/release/README.txt > "$release/README.txt"
windows_text "$release/README.txt" "$stage/README.txt"
mkdir "$stage/licences"
windows_text /usr/share/common-licenses/LGPL-3 "$stage/licences/Qt-LGPL-3.0.txt"
windows_text /usr/share/common-licenses/GPL-3 "$stage/licences/Qt-GPL-3.0.txt"
# The SDK's Qt was built from Debian's qt6-base source, whose copyright file
# covers the libraries that Qt bundles too; the DLLs of mingw come from these packages.
windows_text /usr/share/doc/libqt6core6/copyright "$stage/licences/Qt-copyright.txt"
windows_text /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
    "$stage/licences/gcc-runtime-copyright.txt"
windows_text /usr/share/doc/mingw-w64-x86-64-dev/copyright \
    "$stage/licences/mingw-w64-runtime-copyright.txt"
# The README names the Qt libraries that ship, which are those the program loads,
# and the folders of Qt's plugins.
named_dlls=$(grep -o 'Qt6[A-Za-z]*\.dll' tools/release/README.txt | sort -u)
shipped_dlls=$(cd "$stage" && ls Qt6*.dll | sort)
imported_dlls=$(x86_64-w64-mingw32-objdump -p "$stage/vitrine.exe" |
    sed -n 's/^\s*DLL Name: \(Qt6.*\.dll\)/\1/p' | sort -u)
[ "$named_dlls" = "$shipped_dlls" ] && [ "$shipped_dlls" = "$imported_dlls" ] ||
    { echo "Qt libraries: README.txt names" $named_dlls, "the release has" $shipped_dlls, \
        "vitrine.exe loads" $imported_dlls >&2; exit 1; }
for plugins in $(cd "$stage" && find . -mindepth 2 -name '*.dll' -printf '%h\n' | sort -u); do
    grep -qw "${plugins#./}" tools/release/README.txt ||
        { echo "tools/release/README.txt does not name the plugin folder ${plugins#./}" >&2; exit 1; }
done
for named in $(grep -o 'licences\\[A-Za-z0-9.-]*' tools/release/README.txt | tr '\\' /); do
    [ -f "$stage/$named" ] || { echo "README.txt names $named, which is missing" >&2; exit 1; }
done

(cd "$release" && cmake -E tar cf "../$zip" --format=zip -- "$folder")

# The installer installs and removes exactly the files of the folder above.
nsis_path() { local path=${1#./}; printf '%s' "${path//\//\\}"; }
files=$PWD/$release/files.nsh
(
    cd "$stage"
    echo '!macro install_files INTO'
    find . -type d | sort | while read -r dir; do
        into='${INTO}'
        [ "$dir" = . ] || into+="\\$(nsis_path "$dir")"
        echo "    SetOutPath \"$into\""
        find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
            echo "    File \"$PWD/${file#./}\""
        done
    done
    echo '!macroend'
    echo '!macro for_each_file MACRO'
    find . -type f | sort | while read -r file; do
        echo "    !insertmacro \${MACRO} \"$(nsis_path "$file")\""
    done
    echo '!macroend'
    echo '!macro for_each_folder MACRO'
    find . -mindepth 1 -type d | sort -r | while read -r dir; do
        echo "    !insertmacro \${MACRO} \"$(nsis_path "$dir")\""
    done
    echo '!macroend'
) > "$files"
makensis -V2 -INPUTCHARSET UTF8 -DNAMES="$PWD/build-win/vitrine_release.nsh" -DFILES="$files" \
    -DOUTFILE="$PWD/build-win/$setup" tools/release/vitrine.nsi

(cd build-win && sha256sum "$zip" > "$zip.sha256" && sha256sum "$setup" > "$setup.sha256")
echo "build-win/$zip, and the same files in build-win/$setup:"
(cd "$release" && find "$folder" -type f | sed 's|^|    |' | sort)
cat build-win/"$zip.sha256" build-win/"$setup.sha256"
