#!/usr/bin/env bash
# Unpacks the Qt SDK for 64-bit Windows from ../shared/windows into .sdk/, unless
# the same archive is unpacked there already. Exits 3 when the archive is absent.
set -euo pipefail
cd "$(dirname "$0")/.."

archive=../shared/windows/qt6.4.2-mingw-w64-x86_64.tar.xz
[ -f "$archive" ] || { echo "No Windows SDK at $(realpath -m "$archive")" >&2; exit 3; }

# The archive's size and time stand for its content: a new archive is unpacked afresh.
stamp=.sdk/unpacked-from
wanted=$(stat -c '%s %Y' "$archive")
if [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
    rm -rf .sdk
    mkdir -p .sdk
    tar -xJf "$archive" -C .sdk
    echo "$wanted" > "$stamp"
fi
