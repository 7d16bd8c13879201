#!/usr/bin/env bash
# A person's look at the demo course in a window under Xvfb, with a private sound server: after
# 15 s of rest each time, Enter on the opening and credit pictures and a click in the menu,
# each timed from the key or click to the trace line of what it brings (the click's own 100 ms
# beep included), the threads while the beep's device is open and after its silence, and
# screenshots of what is on the screen (/tmp/response-*.png, for a person to look at).
# Usage: bench/response.sh [SLATE]   (needs Xvfb, xwd, xdotool, pulseaudio and ImageMagick)
set -u
cd "$(dirname "$0")/.."
for tool in Xvfb xwd xdotool pulseaudio convert; do
  command -v "$tool" >/dev/null || { echo "response: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 display <&3
export DISPLAY=":$display"
slate=${1:-build/slate}
mkdir -p "$work/pulse" "$work/home"
HOME=$work/home XDG_RUNTIME_DIR=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --load=module-null-sink --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" >"$work/pulse.log" 2>&1 &
pulse=$!
sleep 1
export PULSE_SERVER=unix:$work/pulse/native
mkfifo "$work/trace"
( while read -r line; do echo "$(date +%s%N) $line"; done <"$work/trace" >"$work/trace.txt" ) &
"$slate" --no-config --dir demo --trace "$work/trace" DEMO 2>"$work/err" &
pid=$!
sleep 2
wid=$(xdotool search --sync --name Slate | head -1)
echo "window $wid; resting 15 s at the opening picture"
sleep 15
t0=$(date +%s%N); xdotool windowfocus --sync "$wid" key Return
for i in $(seq 1 400); do grep -q 'picture QKCREDIT' "$work/trace.txt" && break; sleep 0.005; done
t1=$(awk '/picture QKCREDIT/ {print $1; exit}' "$work/trace.txt")
echo "Enter after 15 s of rest answered (credit picture decoded) after $(( (t1 - t0) / 1000000 )) ms"
sleep 15
xwd -root -silent | convert xwd:- /tmp/response-credit.png 2>/dev/null || xwd -root -silent -out /tmp/response-credit.xwd
t0=$(date +%s%N); xdotool key Return
for i in $(seq 1 400); do grep -q 'window ABMENU' "$work/trace.txt" && break; sleep 0.005; done
t1=$(awk '/window ABMENU/ {print $1; exit}' "$work/trace.txt")
echo "Enter after 15 s on the credit picture answered (menu window) after $(( (t1 - t0) / 1000000 )) ms"
sleep 1
xwd -root -silent | convert xwd:- /tmp/response-menu.png 2>/dev/null
echo "threads now: $(awk '/^Threads/ {print $2}' /proc/$pid/status)"
sleep 15
t0=$(date +%s%N); xdotool mousemove 287 516 click 1
for i in $(seq 1 400); do grep -q 'window AB1A' "$work/trace.txt" && break; sleep 0.005; done
t1=$(awk '/window AB1A/ {print $1; exit}' "$work/trace.txt")
echo "a click after 15 s of rest in the menu answered (chapter 1 drawn) after $(( (t1 - t0) / 1000000 )) ms"
sleep 0.3
echo "threads just after the click's tone: $(awk '/^Threads/ {print $2}' /proc/$pid/status)"
sleep 3
echo "threads 3 s later: $(awk '/^Threads/ {print $2}' /proc/$pid/status)"
xwd -root -silent | convert xwd:- /tmp/response-chapter.png 2>/dev/null
kill $pid; sleep 0.5; kill $xvfb $pulse
cat "$work/err"
rm -rf "$work"
