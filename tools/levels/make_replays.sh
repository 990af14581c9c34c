#!/bin/sh
# Regenerates the winning input scripts (tests/replays/) with the autopilot,
# which plays through keys and the mouse only: days 1-3 each on their own,
# and the loop from the menu through day 1 and back. Run after a change that
# makes a script lose; needs a build in build/.
set -e
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for d in level001 level002 level003; do
    build/autopilot "assets/scenes/$d.json" "tests/replays/$d.txt"
done
build/autopilot _menu tests/replays/menu_day1_loop.txt
