#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game,
# e.g. ./play.sh --headless --frames 60 --screenshot out.png
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset play >/dev/null
cmake --build --preset play
exec build/play/quietblade "$@"
