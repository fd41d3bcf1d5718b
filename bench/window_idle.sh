#!/usr/bin/env bash
# How much of a core the window uses while the game stands idle, under a
# virtual X server (xvfb-run): the title screen (its badge's rays keep
# turning), the title with its poster up, the level chooser (its corner badge
# turns) and the spa before the first stroke (truly still).
#
#   bench/window_idle.sh [BUILD_DIR] [--seconds N] [--screen WxH] [--only STATE]
#                        [--shots DIR] [--whole]
#
# BUILD_DIR defaults to build/release. STATE is title, poster, chooser or still. Each
# state starts the game afresh with a new store, plays the taps that lead to it
# (through XTest), waits until the state has settled (8 s after the start for
# the poster, 10 s for the title, later for the others) and then reads the
# process's CPU time (all its threads) over N seconds (default 10). A screen smaller than
# 1280x1100 makes the window smaller than the frame, so it is shown scaled.
# --shots DIR writes what the screen shows as each measure starts. --whole
# sends every frame to the screen whole, changed or not (the naive path).
# WINDOW_IDLE_PERF=FILE records five seconds of the process with perf into
# FILE just before the measure; WINDOW_IDLE_PERF_ARGS adds arguments to that
# perf record (for example "--call-graph dwarf -F 2000").
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/release"
seconds=10
screen=1280x1100
only=""
inner_state=""
shots=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --whole) export MANDAP_PRESENT_WHOLE=1; shift ;;
        --inner) inner_state=$2; shift 2 ;;
        --shots) shots=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
        -*) echo "window_idle.sh: unknown option $1" >&2; exit 2 ;;
        *) build=$(cd "$1" && pwd); shift ;;
    esac
done
command -v xvfb-run >/dev/null || { echo "window_idle.sh: needs xvfb-run" >&2; exit 2; }
[ -x "$build/mandap" ] || { echo "window_idle.sh: no $build/mandap" >&2; exit 2; }

# The part run inside the virtual X server (the script calls itself with --inner).
inner() {
    local state=$1 work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    # Clicks at a design point of the window, through XTest (no headers needed).
    cat >"$work/click.py" <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
x, y = int(sys.argv[1]), int(sys.argv[2])
xtst.XTestFakeMotionEvent(d, -1, x, y, 0)
x11.XFlush(d); time.sleep(0.1)
xtst.XTestFakeButtonEvent(d, 1, 1, 0); x11.XFlush(d); time.sleep(0.08)
xtst.XTestFakeButtonEvent(d, 1, 0, 0); x11.XFlush(d)
x11.XCloseDisplay(d)
PY
    "$build/mandap" --mute --store "$work/store.db" --assets "$build/assets" >"$work/out" 2>&1 &
    local pid=$!
    # Where the window is and how big.
    local wx=0 wy=0 ww=768 wh=1024
    for _ in $(seq 50); do
        if info=$(xwininfo -name Mandap 2>/dev/null); then
            wx=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
            wy=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
            ww=$(awk '/Width:/{print $2}' <<<"$info")
            wh=$(awk '/Height:/{print $2}' <<<"$info")
            break
        fi
        sleep 0.1
    done
    click() {  # design x, design y
        python3 "$work/click.py" $((wx + $1 * ww / 768)) $((wy + $2 * wh / 1024))
    }
    # The window opened about a second after the start.
    case "$state" in
        title) sleep 7.5; click 660 152; sleep 2.5 ;;  # the poster's close button
        poster) sleep 7 ;;
        chooser) sleep 7.5; click 660 152; sleep 1.5; click 630 420; sleep 9 ;;  # play
        still) sleep 7.5; click 660 152; sleep 1.5; click 630 420; sleep 9; click 384 500; sleep 5 ;;  # the spa
    esac
    # With --shots DIR, what the screen shows as the measure starts.
    [ -n "$shots" ] && command -v import >/dev/null && import -window root "$shots/$state.png"
    cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    [ -n "${WINDOW_IDLE_PERF:-}" ] && perf record ${WINDOW_IDLE_PERF_ARGS:-} -o "$WINDOW_IDLE_PERF" -p "$pid" -- sleep 5 >/dev/null 2>&1
    local c0 c1 t0 t1
    c0=$(cpu); t0=$(date +%s.%N)
    sleep "$seconds"
    c1=$(cpu); t1=$(date +%s.%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v c="$((c1 - c0))" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" -v s="$state" \
        -v w="${ww}x${wh}" 'BEGIN { printf "%-7s window %-9s %6.1f %% of a core\n", s, w, 100 * c / hz / (t1 - t0) }'
}
if [ -n "$inner_state" ]; then
    inner "$inner_state"
    exit
fi
for state in title poster chooser still; do
    [ -n "$only" ] && [ "$only" != "$state" ] && continue
    xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$build" --seconds "$seconds" ${shots:+--shots "$shots"} --inner "$state"
done
