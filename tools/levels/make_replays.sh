#!/bin/sh
# Regenerates the winning input scripts of days 1-3 (tests/replays/) with the
# autopilot, which plays each day through keys and the mouse. Run after a
# change that makes a script lose; needs a build in build/.
set -e
cd "$(dirname "$0")/../.."
for d in level001 level002 level003; do
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/autopilot "assets/scenes/$d.json" "tests/replays/$d.txt"
done
