#!/usr/bin/env bash
# Starts the game: in a window when a display is there, otherwise headless with the built-in
# player, saying why.
set -euo pipefail
bin="$1"
shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" --help 2>/dev/null | grep -q -- '--autoplay'; then
  exec "$bin" "$@"
fi
echo "run: no display found; playing headless instead (the built-in player cleans a carpet)."
if "$bin" --help 2>/dev/null | grep -q -- '--autoplay'; then
  exec "$bin" --headless --autoplay 1 "$@"
fi
exec "$bin" --headless "$@"
