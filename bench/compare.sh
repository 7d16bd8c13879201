#!/usr/bin/env bash
# Measures Slate beside the programs a learner could use instead, in one run:
#  - at rest in a window under Xvfb, at the opening picture and inside an exercise of the demo
#    course, beside a bare SDL program that waits 10 ms at a time, one that sleeps in
#    SDL_WaitEvent, and DOSBox at its idle prompt when it is installed: processor use and
#    wake-ups (context switches of all threads, from /proc) over the same SECONDS for all of
#    them, peak memory and threads; with PulseAudio installed, all of them play to a private
#    sound server (a null sink), whose wake-ups are counted too;
#  - headless, as instructions counted by callgrind (stable on a noisy machine): one pick in a
#    course of 120 windows (bench/pick_course.sh) and between two pages drawn before, with the
#    allocations a pick makes (memcheck), the demo course's walkthrough and start-up alone,
#    `--list` a lesson, the shared libraries a headless run loads, the peak memory of 100,000
#    scripted picks and the time of LESSONS lessons in one run.
# Usage: bench/compare.sh [--runs N] [--seconds S] [--lessons N] [--no-window] [--no-headless] [SLATE]
#   SLATE defaults to build/slate; --runs takes the median of N sampling windows.
# Needs Xvfb for the window figures and valgrind for the instruction counts; what is missing is
# said and left out.
set -euo pipefail
cd "$(dirname "$0")/.."

slate=build/slate
runs=1
seconds=10
lessons=2000
window=1
headless=1
while [ "$#" -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --lessons) lessons=$2; shift ;;
    --no-window) window=0 ;;
    --no-headless) headless=0 ;;
    -*) echo "usage: bench/compare.sh [--runs N] [--seconds S] [--lessons N] [--no-window] [--no-headless] [SLATE]" >&2; exit 64 ;;
    *) slate=$1 ;;
  esac
  shift
done
[ -x "$slate" ] || { echo "compare: no player at $slate" >&2; exit 1; }
slate=$(realpath "$slate")

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

say() { printf '%s\n' "$*"; }
median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else print v[int((NR + 1) / 2)]}'; }

say "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores, $(uname -sr)"
say "player: $slate"

# ------------------------------------------------------------------------------------------
# Headless

# Instructions of one command, as callgrind counts them.
instructions() {
  local out=$work/callgrind.out
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1 || true
  awk '/^summary:/ {print $2}' "$out"
}

# The memory allocations of one command, as memcheck's heap summary counts them.
allocations() {
  (valgrind --tool=memcheck --leak-check=no "$@" 2>&1 >/dev/null || true) |
    sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
}

headless_figures() {
  say ""
  say "headless"
  if command -v valgrind >/dev/null; then
    local few=20 many=120
    bench/pick_course.sh "$work/picks-few" "$few"
    bench/pick_course.sh "$work/picks-many" "$many"
    local a b
    a=$(instructions "$slate" --headless --no-config --dir "$work/picks-few" --script "$work/picks-few/PICKS.script" PICKS)
    b=$(instructions "$slate" --headless --no-config --dir "$work/picks-many" --script "$work/picks-many/PICKS.script" PICKS)
    say "  one pick in the 120-window course: $(( (b - a) / (many - few) )) instructions"
    # The same course with two pages: after the first two picks, every window is drawn again.
    bench/pick_course.sh "$work/two-few" "$few" 2
    bench/pick_course.sh "$work/two-many" "$many" 2
    a=$(instructions "$slate" --headless --no-config --dir "$work/two-few" --script "$work/two-few/PICKS.script" PICKS)
    b=$(instructions "$slate" --headless --no-config --dir "$work/two-many" --script "$work/two-many/PICKS.script" PICKS)
    say "  one pick between two pages drawn before: $(( (b - a) / (many - few) )) instructions"
    local course
    for course in picks two; do
      a=$(allocations "$slate" --headless --no-config --dir "$work/$course-few" --script "$work/$course-few/PICKS.script" PICKS)
      b=$(allocations "$slate" --headless --no-config --dir "$work/$course-many" --script "$work/$course-many/PICKS.script" PICKS)
      say "  allocations a pick makes ($([ "$course" = picks ] && echo "120 windows, each drawn for the first time" || echo "two pages drawn before")): $(awk -v d=$((b - a)) -v n=$((many - few)) 'BEGIN {printf "%.2f", d / n}')"
    done
    local demo_dir
    demo_dir=$(realpath demo)
    say "  demo walkthrough: $(cd "$work" && instructions "$slate" --headless --no-config --dir "$demo_dir" --script "$demo_dir/DEMO.script" DEMO) instructions"
    say "  start-up alone (--version, the dynamic loader most of it): $(instructions "$slate" --version) instructions"
    # --list: a course of 100 lessons (the demo's two, fifty times each) against the same course
    # without them, and the demo course against --version.
    local listing=$work/listing
    mkdir -p "$listing"
    cp demo/QKEXP.DEF demo/COMMON.DEF demo/5x5.fon "$listing/"
    a=$(instructions "$slate" --list "$listing")
    for ((i = 1; i <= 50; i++)); do
      cp demo/DEMO.DEF "$listing/D$i.DEF"
      cp demo/LETTERS.DEF "$listing/L$i.DEF"
    done
    b=$(instructions "$slate" --list "$listing")
    say "  --list: $(( (b - a) / 100 )) instructions a lesson (100 lessons); the demo course's two: $(( ($(instructions "$slate" --list "$demo_dir") - $(instructions "$slate" --version)) / 2 )) a lesson over --version"
  else
    say "  (valgrind is not installed: no instruction counts)"
  fi
  local libs
  libs=$(cd "$work" && LD_DEBUG=files "$slate" --headless --no-config --dir "$(realpath "$OLDPWD/demo")" \
           --script "$(realpath "$OLDPWD/demo/DEMO.script")" DEMO 2>&1 >/dev/null |
         sed -n 's/.*file=\([^ ]*\) .*\[0\]; *\(needed\|dynamically loaded\).*/\1/p' | sort -u | wc -l)
  say "  shared libraries a headless run loads: $libs"

  bench/pick_course.sh "$work/picks-100k" 100000
  /usr/bin/time -o "$work/time.txt" -f '%M' "$slate" --headless --no-config --dir "$work/picks-100k" \
    --script "$work/picks-100k/PICKS.script" PICKS >/dev/null 2>&1 || true
  local kb
  kb=$(tail -n 1 "$work/time.txt")
  say "  100,000 scripted picks: peak memory $kb kB"

  # Lessons named on the command line, each in a file whose name differs in case from the
  # name the player forms, so that each look-up misses the exact name.
  local course=$work/lessons
  mkdir -p "$course"
  printf '#FRA=1,0,0,319,199,0,0\n' >"$course/QKEXP.DEF"
  cp demo/5x5.fon "$course/"
  local names=()
  for ((i = 1; i <= lessons; i++)); do
    printf '#ASS=2,1\n' >"$course/l$i.def"
    names+=("L$i")
  done
  printf 'key ENTER\nkey ENTER\n' >"$course/open.script"
  local start end
  start=$(date +%s%N)
  "$slate" --headless --no-config --dir "$course" --script "$course/open.script" "${names[@]}" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  say "  $lessons lessons in one run: $(( (end - start) / 1000000 )) ms"
}

# ------------------------------------------------------------------------------------------
# At rest in a window

# Processor ticks and context switches (all threads) of a process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'; }

start_xvfb() {
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  local display
  read -r -t 10 display <&3 || { echo "compare: Xvfb did not start" >&2; exit 1; }
  exec 3<&-
  export DISPLAY=":$display"
}

# A private sound server with a null sink, as a desktop's would be: pulse_pid is its pid, or empty.
pulse_pid=""
start_pulse() {
  command -v pulseaudio >/dev/null || return 0
  mkdir -p "$work/pulse" "$work/home"
  HOME=$work/home XDG_RUNTIME_DIR=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=no --load=module-null-sink \
    --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    >"$work/pulse.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
  if [ -S "$work/pulse/native" ]; then
    pids+=("$pid")
    export PULSE_SERVER="unix:$work/pulse/native"
    pulse_pid=$pid
  else
    kill "$pid" 2>/dev/null || true
  fi
}

window_figures() {
  say ""
  say "at rest in a window (Xvfb, ${seconds} s, median of $runs)"
  command -v Xvfb >/dev/null || { say "  (Xvfb is not installed: no window figures)"; return; }
  start_xvfb
  start_pulse
  [ -n "$pulse_pid" ] && say "  sound: a private PulseAudio server with a null sink" || say "  sound: none (PulseAudio is not installed)"

  # How long a tone waits for the speaker that was closed after a silence.
  local bench_binary
  bench_binary=$(dirname "$slate")/slate_bench
  if [ -n "$pulse_pid" ] && [ -x "$bench_binary" ]; then
    local open_ms
    open_ms=$(SDL_AUDIODRIVER=pulseaudio "$bench_binary" --benchmark_filter=ToneOpeningTheClosedSpeaker \
                --benchmark_format=csv 2>/dev/null | awk -F, '/ToneOpening/ {printf "%.1f", $3}')
    say "  a tone opening the closed speaker: ${open_ms:-?} ms (slate_bench: mean of 20, device and audio subsystem opened anew)"
  fi

  local names=() procs=()
  launch() {  # NAME COMMAND...
    local name=$1
    shift
    (cd "$work" && exec "$@" >"$work/$name.log" 2>&1) &
    pids+=($!)
    names+=("$name")
    procs+=($!)
  }
  local demo_dir
  demo_dir=$(realpath demo)
  printf 'key ENTER\nkey ENTER\nclick 42 125\n' >"$work/exercise.script"
  launch slate-opening "$slate" --no-config --dir "$demo_dir" DEMO
  launch slate-exercise "$slate" --no-config --dir "$demo_dir" --script "$work/exercise.script" DEMO
  if pkg-config --exists sdl2 && c++ -O2 -o "$work/sdl_idle" bench/probes/sdl_idle.cpp $(pkg-config --cflags --libs sdl2) 2>"$work/cc.log"; then
    launch sdl-poll10 "$work/sdl_idle" poll10
    launch sdl-wait "$work/sdl_idle" wait
  else
    say "  (the bare SDL program did not build: no SDL yardstick)"
  fi
  if command -v dosbox >/dev/null; then
    mkdir -p "$work/dosbox-home"
    # DOSBox gets no sound server: the server's wake-ups are then the Slates' alone.
    launch dosbox env -u PULSE_SERVER HOME="$work/dosbox-home" dosbox
  else
    say "  (DOSBox is not installed: not measured)"
  fi
  sleep 3  # every program reaches its rest: the exercise's script has played

  local -A cpu wake
  local server_wake=""
  for ((run = 0; run < runs; run++)); do
    local -A t0 s0
    for i in "${!procs[@]}"; do
      t0[$i]=$(ticks "${procs[$i]}" 2>/dev/null || echo 0)
      s0[$i]=$(switches "${procs[$i]}")
    done
    local p0=0
    [ -n "$pulse_pid" ] && p0=$(switches "$pulse_pid")
    local before_ns
    before_ns=$(date +%s%N)
    sleep "$seconds"
    local ms=$(( ($(date +%s%N) - before_ns) / 1000000 ))
    local hz
    hz=$(getconf CLK_TCK)
    for i in "${!procs[@]}"; do
      local t1 s1
      t1=$(ticks "${procs[$i]}" 2>/dev/null || echo 0)
      s1=$(switches "${procs[$i]}")
      cpu[$i]+="$(awk -v t=$((t1 - t0[$i])) -v hz="$hz" -v ms="$ms" 'BEGIN {printf "%.2f", 100 * t / hz / (ms / 1000)}') "
      wake[$i]+="$(awk -v n=$((s1 - s0[$i])) -v ms="$ms" 'BEGIN {printf "%.1f", n / (ms / 1000)}') "
    done
    if [ -n "$pulse_pid" ]; then
      server_wake+="$(awk -v n=$(( $(switches "$pulse_pid") - p0 )) -v ms="$ms" 'BEGIN {printf "%.1f", n / (ms / 1000)}') "
    fi
  done
  printf '  %-16s %10s %12s %8s %12s\n' program "cpu %" "wake-ups/s" threads "peak kB"
  for i in "${!procs[@]}"; do
    local pid=${procs[$i]}
    if ! kill -0 "$pid" 2>/dev/null; then
      printf '  %-16s ended early: %s\n' "${names[$i]}" "$(tail -n 1 "$work/${names[$i]}.log")"
      continue
    fi
    printf '  %-16s %10s %12s %8s %12s\n' "${names[$i]}" \
      "$(tr ' ' '\n' <<<"${cpu[$i]}" | grep . | median)" "$(tr ' ' '\n' <<<"${wake[$i]}" | grep . | median)" \
      "$(awk '/^Threads/ {print $2}' "/proc/$pid/status")" "$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")"
  done
  [ -n "$pulse_pid" ] && say "  sound server wake-ups/s (the Slates are its only clients): $(tr ' ' '\n' <<<"$server_wake" | grep . | median)"
  return 0
}

[ "$headless" -eq 1 ] && headless_figures
[ "$window" -eq 1 ] && window_figures
exit 0
