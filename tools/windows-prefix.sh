#!/usr/bin/env bash
# Starts Wine once in the prefix $WINEPREFIX, which makes it where it is new.
# The first start of a new prefix has failed now and then ("could not load
# kernel32.dll, status c0000135") and passed when tried again: a failed start is
# tried once more, in a prefix made anew.
set -euo pipefail
cd "$(dirname "$0")/.."
: "${WINEPREFIX:?Set WINEPREFIX to the Wine prefix to start}"
wine=$PWD/.sdk/qt6-mingw/wine64

"$wine" cmd /c exit && exit 0
echo "Starting Wine in $WINEPREFIX failed; making the prefix anew and trying once more." >&2
wineserver -k 2> /dev/null || true
rm -rf "$WINEPREFIX"
"$wine" cmd /c exit
