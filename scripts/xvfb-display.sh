# Sourced by the scripts that play in a real X window: start_xvfb starts Xvfb on a display it
# picks itself, sets xvfb_pid and exports DISPLAY; its log goes to the given file.
# Usage: start_xvfb WHO LOG WIDTHxHEIGHTxDEPTH [XVFB_OPTION ...]   (WHO names the caller in errors)
# use_scratch_folder sets `work` to a new folder, removed at the end with the player (slate_pid),
# the processes of `other_pids` (a window manager) and Xvfb stopped.
use_scratch_folder() {
  work=$(mktemp -d)
  xvfb_pid=""
  slate_pid=""
  other_pids=()
  trap stop_and_clean EXIT
}
stop_and_clean() {
  local pid
  for pid in "$slate_pid" "${other_pids[@]}" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}

start_xvfb() {
  local who=$1 log=$2 screen=$3
  shift 3
  local display
  # Xvfb picks a free display and writes its number to the pipe.
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" >"$log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 display <&3 || { echo "$who: Xvfb did not start" >&2; exit 1; }
  exec 3<&-
  export DISPLAY=":$display"
}
