#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game,
# e.g. ./play.sh --headless --frames 60 --screenshot /tmp/out.png
# The game runs in the folder play.sh was started from, so relative paths mean what they say.
set -euo pipefail
here=$PWD
repo=$(cd "$(dirname "$0")" && pwd)
# Without a display the game could open no window; say so before the long build.
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" && " $* " != *" --headless "* &&
      " $* " != *" --help "* ]]; then
    echo "play.sh: no display to open a window on; run ./play.sh --headless --frames N --screenshot PATH" >&2
    exit 1
fi
cd "$repo"
scripts/setup.sh
cmake --preset play >/dev/null
cmake --build --preset play
cd "$here"
exec "$repo/build/play/quietblade" "$@"
