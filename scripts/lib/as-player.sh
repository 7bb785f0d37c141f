#!/usr/bin/env bash
# The last step of scripts/install-check, run as the player (a copy of this file, beside copies of
# xdrive.sh, pulse.sh and the build's layout.sh): starts the installed program from the player's
# home as a desktop session does, on an Xvfb of its own under openbox, with a PulseAudio server of
# its own whose null sink is recorded; the intro plays its sound and gives way to the start-up menu
# by itself, where Esc ends the program. The servers keep their files in a home of their own, so
# that the player's home holds only what the program wrote. Every wait has a bound; a failure is
# the last line, naming what did not come. The last line of a pass says what was seen and heard.
# Usage: bash as-player.sh FOLDER PROGRAM   (FOLDER: the player's, for the servers and the logs)
set -uo pipefail
dir=$1
program=$2
# shellcheck source=scripts/lib/xdrive.sh
source "$dir/xdrive.sh"
# shellcheck source=scripts/lib/pulse.sh
source "$dir/pulse.sh"
load_layout "$dir" || exit 1

player_home=$HOME
export HOME="$dir/servers"
export XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$player_home" || { echo "the player's home $player_home cannot be entered"; exit 1; }

pid="" recorder="" manager="" server=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null
  [ -z "$recorder" ] || kill "$recorder" 2>/dev/null
  [ -z "$manager" ] || stop_window_manager "$manager"
  [ -z "$server" ] || kill "$server" 2>/dev/null
  stop_sound_server
  wait 2>/dev/null
}
trap cleanup EXIT

# The reason, with what the screen shows and where its picture is.
fail() {
  local shot=""
  if [ -n "$server" ] && command -v import >/dev/null; then
    import -display ":$display" -window root "$dir/failed.png" 2>/dev/null && shot="; screen in $dir/failed.png"
  fi
  echo "$1 (shows: $(windows "$display" 2>/dev/null | paste -sd ';')$shot; program: $(tail -n 2 "$dir/program.log" 2>/dev/null | tr '\n' ' '))"
  exit 1
}
shoot() {
  ! command -v import >/dev/null || import -display ":$display" -window root "$dir/$1.png" 2>/dev/null
}

# Its files in the runtime folder, its cookie in the servers' home. A failure says the end of its
# log, in the one line that the install check shows.
start_sound_server "$XDG_RUNTIME_DIR" 2>/dev/null ||
  { echo "the PulseAudio server did not start: $(tail -n 3 "$XDG_RUNTIME_DIR/server.log" | tr '\n' ' ')"; exit 1; }
parec -d orbalon_null.monitor --raw >"$dir/heard.raw" 2>"$dir/parec.log" &
recorder=$!

display=""
start_display >/dev/null || { echo "no Xvfb could be started"; exit 1; }
display=$display_number
server=$display_server
start_window_manager "$display" openbox "$dir/bus" "$dir/wm.log" ||
  { echo "openbox did not come up on :$display: $(tail -n 3 "$dir/wm.log" | tr '\n' ' ')"; exit 1; }
manager=$wm_pid

# As a desktop session starts it: the player's home and environment, the session's display, bus and
# sound server (the cookie the server made, as a session has one).
cookie="$HOME/.config/pulse/cookie"
(DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus") PULSE_COOKIE="$cookie" HOME="$player_home" \
  exec "$program") >"$dir/program.log" 2>&1 &
pid=$!

# The intro ends by itself after a few seconds (on a loaded machine the menu may be the first seen).
wait_for_any "$display" 60 "$INTRO_SIZE" "$MENU_SIZE" >/dev/null || fail "no window of the program within 60 s"
shoot first-window
wait_for "$display" "$MENU_SIZE" 30 || fail "the intro gave way to no start-up menu within 30 s"
shoot menu
press_in "$display" "$MENU_SIZE" Escape || fail "the menu could not be given the keyboard"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Esc in the start-up menu did not end the program within 20 s"
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "the program ended with $status"

# What the null sink played: anything but silence is a sound the program found and played.
sleep 0.5
kill "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
recorder=""
heard=$(tr -d '\000' <"$dir/heard.raw" | head -c 1 | wc -c)
[ "$heard" = 1 ] || fail "no sound reached the PulseAudio server (recorded $(stat -c %s "$dir/heard.raw") bytes of silence)"
# The faults, and the program's word on a file or folder of the install or the home it cannot use.
errors=$(grep -m 3 "cannot be used\|could not be\|$PROGRAM_FAULTS" "$dir/program.log")
[ -z "$errors" ] || fail "the program's error stream says: $(tr '\n' ' ' <<<"$errors")"
echo "its window came, the intro's sound reached the PulseAudio server, and Esc in the menu ended it"
