#!/bin/sh
# Recompiles every level map source into its map asset. Run from anywhere after building the test
# preset (which builds mapc): tools/maps/build.sh [path/to/mapc]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mapc=${1:-$root/build/test/mapc}
out=$root/Assets/GameMain/ScriptableObject/LevelData
mkdir -p "$out"
for src in "$here"/*.map; do
    name=$(basename "$src" .map)
    "$mapc" "$src" "$out/$name.asset"
done
