#!/usr/bin/env bash
# One state hash per day: replays a day's winning script headless and in a
# window, each with interpolation on and off, and fails unless all four runs
# end in the same state_hash. Writes "DAY HASH" to OUT_DIR/replay_hash_DAY.txt,
# so scripts/test can also hold the Release build's hashes against the
# sanitizer build's.
#
#   same_hash.sh BIN DAY OUT_DIR [--no-window]
#
# The window runs use Xvfb when it is installed (scripts/setup installs it),
# else SDL's offscreen video driver (the same windowed main loop, no X). A
# replay in a window is paced to real time: a day takes its length / 60 s.
set -u
bin=$1 day=$2 out_dir=$3
window=1
[ "${4:-}" = "--no-window" ] && window=0
here=$(cd "$(dirname "$0")" && pwd)
script="$here/$day.txt"
frames=$(awk '$1 == "end" { print $2 }' "$script")
[ -n "$frames" ] || { echo "$script: no end line" >&2; exit 1; }
work=$(mktemp -d)
cleanup() {
    for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-0}

# run NAME ARGS...: one replay, its dump in $work/NAME.json
run() {
    local name=$1; shift
    "$bin" --scene "$day" --input "$script" --frames "$frames" --data-dir "$work/$name.data" \
        --dump "$work/$name.json" "$@" >"$work/$name.log" 2>&1
}

# Each window gets its own X server: a second window on the same display
# would take the focus, and the first would halt (pause when unfocused).
xvfb_pids=()
how="offscreen window"
have_xvfb=0
[ $window -eq 1 ] && command -v Xvfb >/dev/null 2>&1 && have_xvfb=1
# window NAME ARGS...: a replay in a window, in the background
window() {
    local name=$1; shift
    local env=(SDL_VIDEODRIVER=offscreen)
    if [ $have_xvfb -eq 1 ]; then
        # Xvfb picks a free display itself (-displayfd): safe beside other runs.
        Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/$name.display" >"$work/$name.xvfb.log" 2>&1 &
        xvfb_pids+=($!)
        for _ in $(seq 100); do
            [ -s "$work/$name.display" ] && break
            sleep 0.1
        done
        if [ -s "$work/$name.display" ]; then
            env=(DISPLAY=":$(head -n1 "$work/$name.display")" SDL_VIDEODRIVER=x11)
            how="window under Xvfb"
        else
            echo "Xvfb did not start; $name uses the offscreen window" >&2
        fi
    fi
    (export "${env[@]}"; run "$name" --size 320x180 "$@") &
    pids+=($!)
}

pids=()
if [ $window -eq 1 ]; then
    window window_on --interpolate on
    window window_off --interpolate off
fi
SDL_VIDEODRIVER=offscreen run headless_off --headless --interpolate off
SDL_VIDEODRIVER=offscreen run headless_on --headless --interpolate on
for p in "${pids[@]}"; do wait "$p"; done

names=(headless_off headless_on)
[ $window -eq 1 ] && names+=(window_on window_off)
status=0
first=
for n in "${names[@]}"; do
    h=$(grep -o '"state_hash": *"[0-9a-f]*"' "$work/$n.json" 2>/dev/null | grep -o '[0-9a-f]\{16\}')
    if [ -z "$h" ]; then
        echo "$day $n: no dump" >&2
        tail -n 20 "$work/$n.log" >&2
        status=1
        continue
    fi
    label=$n
    [ "${n#window}" != "$n" ] && label="$n ($how)"
    echo "$day $label: $h"
    if [ -z "$first" ]; then first=$h; elif [ "$h" != "$first" ]; then status=1; fi
done
if [ $status -ne 0 ]; then
    echo "$day: the runs do not end in one state" >&2
    exit 1
fi
mkdir -p "$out_dir"
echo "$day $first" >"$out_dir/replay_hash_$day.txt"
