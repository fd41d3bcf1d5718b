#!/usr/bin/env bash
# Plays the game in a window under a virtual X server (xvfb-run) and checks
# that what the window shows is the game's frame, pixel for pixel, after the
# moments where the window's pixels change hands: the exit dialog shown over
# the title and answered, the window shrunk (shown scaled) and grown back. The frame comes
# from F12's screenshot, the window from the X server, both on the spa before
# its first stroke, which is still.
#
#   bench/window_check.sh [BUILD_DIR] [--keep DIR]
#
# BUILD_DIR defaults to build/release. --keep DIR keeps every picture taken
# there (look at them: the dialog, the scaled window). Exit status 1 when a
# picture differs or the game did not last to the end, 2 when something it
# needs is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/release"
keep=""
inner_dir=""
while [ $# -gt 0 ]; do
    case "$1" in
        --keep) keep=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
        --inner) inner_dir=$2; shift 2 ;;
        -*) echo "window_check.sh: unknown option $1" >&2; exit 2 ;;
        *) build=$(cd "$1" && pwd); shift ;;
    esac
done
for tool in xvfb-run xwininfo import compare python3; do
    command -v "$tool" >/dev/null || { echo "window_check.sh: needs $tool" >&2; exit 2; }
done
[ -x "$build/mandap" ] || { echo "window_check.sh: no $build/mandap" >&2; exit 2; }

# The part run inside the virtual X server (the script calls itself with --inner).
inner() {
    local out=$1
    # Every step is tried, so a game that died early is reported as such.
    set +e
    cd "$out"
    # Clicks, keys and resizes through XTest and Xlib (no headers needed).
    cat >x.py <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = ctypes.c_void_p(x11.XOpenDisplay(None))
what = sys.argv[1]
if what == "click":
    xtst.XTestFakeMotionEvent(d, -1, int(sys.argv[2]), int(sys.argv[3]), 0)
    x11.XFlush(d); time.sleep(0.1)
    xtst.XTestFakeButtonEvent(d, 1, 1, 0); x11.XFlush(d); time.sleep(0.08)
    xtst.XTestFakeButtonEvent(d, 1, 0, 0)
elif what == "key":
    code = x11.XKeysymToKeycode(d, x11.XStringToKeysym(sys.argv[2].encode()))
    xtst.XTestFakeKeyEvent(d, code, 1, 0); x11.XFlush(d); time.sleep(0.08)
    xtst.XTestFakeKeyEvent(d, code, 0, 0)
elif what == "resize":
    x11.XResizeWindow(d, ctypes.c_ulong(int(sys.argv[2], 0)), int(sys.argv[3]), int(sys.argv[4]))
x11.XFlush(d)
x11.XCloseDisplay(d)
PY
    "$build/mandap" --mute --store "$out/store.db" --assets "$build/assets" >"$out/log" 2>&1 &
    local pid=$! info="" wid wx wy failed=0
    for _ in $(seq 50); do
        info=$(xwininfo -name Mandap 2>/dev/null) && break
        sleep 0.1
    done
    [ -n "$info" ] || { echo "window_check.sh: no window" >&2; kill "$pid"; return 1; }
    wid=$(awk '/Window id:/{print $4}' <<<"$info")
    wx=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
    wy=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
    x() { python3 "$out/x.py" "$@"; }
    click() { x click $((wx + $1)) $((wy + $2)); }
    window() { import -window root -crop "${2:-768x1024}+$wx+$wy" +repage "$out/$1.png"; }
    # The frame as F12 writes it, beside the window as the X server shows it.
    same() {
        rm -f mandap-*.png
        x key F12; sleep 0.5
        window "$1"
        mv mandap-*.png "frame-$1.png"
        convert "$1.png" -alpha off "ppm:$1.ppm"
        convert "frame-$1.png" -alpha off "ppm:frame-$1.ppm"
        local differ
        differ=$(compare -metric AE "$1.ppm" "frame-$1.ppm" null: 2>&1) || true
        if [ "$differ" = 0 ]; then
            echo "$1: the window shows the frame"
        else
            echo "$1: $differ pixels differ from the frame" >&2
            failed=1
        fi
    }
    sleep 8; click 660 152; sleep 2                        # the poster closed
    x key Escape; sleep 1; window dialog                   # the exit dialog
    x key Escape; sleep 1; window title                    # answered No
    click 630 420; sleep 9; click 384 500; sleep 5         # play, the spa
    same spa
    x resize "$wid" 500 667; sleep 1; window scaled 500x667
    x resize "$wid" 768 1024; sleep 1
    same grown
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "window_check.sh: the game ended early:" >&2
        tail -5 "$out/log" >&2
        return 1
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
    return "$failed"
}
if [ -n "$inner_dir" ]; then
    inner "$inner_dir"
    exit
fi
out=${keep:-$(mktemp -d)}
status=0
xvfb-run -a -s "-screen 0 1280x1100x24" "$0" "$build" --inner "$out" || status=$?
[ -n "$keep" ] || rm -rf "$out"
exit "$status"
