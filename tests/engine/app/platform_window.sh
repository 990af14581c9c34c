#!/usr/bin/env bash
# The platform's events in a windowed run, through SDL's queue and the event
# pump (under its own Xvfb when installed, else SDL's offscreen window): a
# day sent to the background comes back paused, the audio device (SDL's
# dummy driver) goes and comes back, and after a lost GL context the window
# makes a new one and draws on, before the run ends.
#
#   platform_window.sh BIN
set -u
bin=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-0}
# A sanitizer build checks the exit code too: D-Bus (through SDL) leaks a
# block in every windowed run, which is none of ours.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan_system_libs.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
env_=(SDL_VIDEODRIVER=offscreen)
how="offscreen window"
if command -v Xvfb >/dev/null 2>&1; then
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ -s "$work/display" ]; then
        env_=(DISPLAY=":$(head -n1 "$work/display")" SDL_VIDEODRIVER=x11)
        how="window under Xvfb"
    fi
fi
echo "platform events in a $how"

(export "${env_[@]}"; "$bin" --scene level001 --frames 300 --size 320x180 --data-dir "$work/data" \
    --dump "$work/d.json" \
    --platform-event 150:background --platform-event 150:foreground \
    --platform-event 170:audio_lost --platform-event 190:audio_added \
    --platform-event 200:gl_context_lost --platform-event 260:low_memory) >"$work/out.txt" 2>&1
rc=$?
log="$work/data/rexdays.log"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
[ $rc -eq 0 ] || fail "the run ended with $rc"
grep -q '"options_menu_prislo": true' "$work/d.json" 2>/dev/null || fail "the day did not come back paused"
# In this order: each step happened while the window ran frames.
expect=("halted: the window is away" "running again" "audio device lost" "audio device back"
        "the GL context was lost" "GLES context ready" "memory is short")
at=0
for line in "${expect[@]}"; do
    n=$(awk -v from="$at" -v what="$line" 'NR > from && index($0, what) { print NR; exit }' "$log" 2>/dev/null)
    if [ -z "$n" ]; then
        fail "the log has no '$line' after line $at"
    else
        at=$n
    fi
done
if [ $status -ne 0 ]; then
    cat "$log" >&2
    tail -n 20 "$work/out.txt" >&2
fi
exit $status
