#!/usr/bin/env bash
# Starts the game: in a window when a display is there, otherwise headless with the built-in
# player cleaning one carpet, saying why.
set -euo pipefail
bin="$1"
shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "run: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so the game plays headless:"
echo "run: the built-in player cleans one carpet. Run 'make run' on a desktop to play it yourself."
exec "$bin" --headless --autoplay 1 "$@"
