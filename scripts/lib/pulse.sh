# A PulseAudio server of the caller's own, for the scripts that play the program's sound: its
# default sink a null sink (a sound server as on a desktop, without a sound card), in a private
# runtime folder; it runs as root too (without --system). Sourced by bench/with-pulseaudio,
# scripts/desktop-pass and the player's step of scripts/install-check (scripts/lib/as-player.sh).

# Starts the server in the runtime folder $1 (made when missing, on the same socket when started
# again there) and waits until it answers, up to 10 s (a loaded machine); sets sound_server (its
# pid). Its log is $1/server.log; its cookie, as for any server, in $HOME/.config/pulse. Clients
# reach it with XDG_RUNTIME_DIR=$1, or PULSE_SERVER=unix:$1/pulse/native. Fails when it does not
# come up, with its log on standard error.
start_sound_server() {
  local runtime=$1
  mkdir -p "$runtime" && chmod 700 "$runtime" || return 1
  cat >"$runtime/null.pa" <<'PA'
load-module module-native-protocol-unix
load-module module-null-sink sink_name=orbalon_null
set-default-sink orbalon_null
PA
  # In the foreground whatever a daemon.conf says, so that sound_server is the server itself.
  XDG_RUNTIME_DIR="$runtime" pulseaudio -n -F "$runtime/null.pa" --daemonize=no --exit-idle-time=-1 \
    --log-target=file:"$runtime/server.log" &
  sound_server=$!
  for _ in $(seq 100); do
    XDG_RUNTIME_DIR="$runtime" pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "PulseAudio did not start: $(cat "$runtime/server.log")" >&2
  kill "$sound_server" 2>/dev/null
  return 1
}

# Ends the server that start_sound_server started; with -9, at once, as one that crashed.
stop_sound_server() {
  [ -n "${sound_server:-}" ] || return 0
  kill ${1:+"$1"} "$sound_server" 2>/dev/null
  wait "$sound_server" 2>/dev/null
  sound_server=""
}
