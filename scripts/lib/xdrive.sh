# Driving the real program on an X display, for scripts/stress-windows, scripts/count-lost-clicks,
# scripts/desktop-pass and bench/program-measure: starting an Xvfb of their own (and a window
# manager on it where asked), finding the program's windows by size and clicking in them (xdotool).
# Sourced; every function takes the display number first.

# What in the program's error stream tells of a fault, as a pattern for grep: an X error (Xlib's
# default handler ends the process with it), an exception that ended it, a call that only the window
# thread may make from a tick pass (debug builds), and the sanitizers' reports.
PROGRAM_FAULTS="X Error of failed request\|terminate called\|window-thread call\|AddressSanitizer\|runtime error"

# What the scripts know of the program's windows (their sizes, the points they click, the games in
# the order of the menu) the build writes beside the program, from the program's own tables and
# windows: layout.sh in its folder (app/LayoutMain.cpp says what it holds). Sources it from the
# program folder $1 and adds the offsets the scripts click at; fails, saying so, when it is missing.
load_layout() {
  [ -r "$1/layout.sh" ] || { echo "no $1/layout.sh: the build writes it beside the program" >&2; return 1; }
  # shellcheck source=/dev/null
  source "$1/layout.sh" || return 1
  # Where to click, as offsets from the top-left corner of what a window shows.
  MENU_SQUARES="$MENU_ITEM_X ${GAME_MENU_Y[SQUARES]}"
  MENU_AIMZAP="$MENU_ITEM_X ${GAME_MENU_Y[AIMZAP]}"
  SQUARES_MENU=$(shown_point "$PANEL_MENU" "${GAME_LEFTS[SQUARES]}")
  AIMZAP_MENU=$(shown_point "$PANEL_MENU" "${GAME_LEFTS[AIMZAP]}")
}

# The point $1 ("x y" in a window's own coordinates) as an offset from the top-left corner of what
# the window shows when its region starts at x $2.
shown_point() {
  echo "$((${1% *} - $2)) ${1#* }"
}

# Starts an Xvfb of its own and sets display_number and display_server (its pid); prints the pid
# too, for callers that take it as $(start_display N). Xvfb picks a free number itself and tells
# it when it is ready (-displayfd), so a run never lands on someone else's server. A server that
# already answers is taken only when the caller names its number ($1); display_server is then
# empty, and a named number where none answers gets a new Xvfb there.
# The server does not reset when its last client goes (-noreset): a copy started while it resets
# could not open the display, and the start kind of the click count leaves it without clients
# between one copy and the next.
start_display() {
  local named=${1:-} ready pid number=""
  display_number=""
  display_server=""
  if [ -n "$named" ] && xwininfo -display ":$named" -root >/dev/null 2>&1; then
    display_number=$named
    return 0
  fi
  ready=$(mktemp -u /tmp/orbalon-display.XXXXXX)
  mkfifo "$ready" || return 1
  # The fifo's writing end is opened before Xvfb runs; it closes unwritten when the server fails.
  Xvfb ${named:+":$named"} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
  pid=$!
  read -r -t 30 number <"$ready"
  rm -f "$ready"
  if [ -z "$number" ] || ! xwininfo -display ":$number" -root >/dev/null 2>&1; then
    kill "$pid" 2>/dev/null
    return 1
  fi
  display_number=$number
  display_server=$pid
  echo "$pid"
}

# Starts the window manager $2 (a command, e.g. openbox) on display $1 in a D-Bus session of its
# own, as a desktop session runs it, and waits until it manages the screen; the session's address
# goes to the file $3, for the program (see run_program), the manager's output to $4. Sets wm_pid.
start_window_manager() {
  local display=$1 wm=$2 bus=$3 log=${4:-/dev/null} deadline
  rm -f "$bus"
  # shellcheck disable=SC2016,SC2086
  DISPLAY=":$display" dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"; exec "$@"' \
    "$bus" $wm >"$log" 2>&1 &
  wm_pid=$!
  deadline=$(( $(date +%s) + 20 ))
  while [ "$(date +%s)" -lt "$deadline" ] && kill -0 "$wm_pid" 2>/dev/null; do
    [ -s "$bus" ] && xprop -display ":$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
      return 0
    sleep 0.1
  done
  kill "$wm_pid" 2>/dev/null
  return 1
}

# Ends the window manager that start_window_manager started as $1, with its session bus: killing
# dbus-run-session alone would leave both running.
stop_window_manager() {
  pkill -P "$1" 2>/dev/null
  # dbus-run-session then reaps the two and ends by itself.
  for _ in $(seq 20); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill "$1" 2>/dev/null
}

# Runs the command after $2 on display $1 through SDL's X11 driver (whatever the caller's
# environment chose, scripts/check the dummy one) with the dummy sound driver; in the D-Bus session
# whose address the file $2 holds, where there is one (the window manager's), as a desktop starts it.
run_program() {
  local display=$1 bus=$2
  shift 2
  if [ -s "$bus" ]; then
    DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=$(cat "$bus") exec "$@"
  else
    DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$@"
  fi
}

# The program's windows on display $1, one "ID WxH X Y" line each, X Y on the screen (under a window
# manager a window lies in its frame, at +0+0 of it); fails when the tree could not be read whole (a
# window may go while it is read). One xwininfo and one awk: these run many times a second on a
# loaded machine.
program_windows() {
  local tree
  tree=$(xwininfo -display ":$1" -root -tree 2>/dev/null) || return 1
  awk '
    match($0, /"(Orbalon|Orbalux|Dialog window|Main window)": \([^)]*\)  [0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+  \+-?[0-9]+\+-?[0-9]+/) {
      n = split(substr($0, RSTART, RLENGTH), part, "  ")
      split(part[n - 1], size, "+")
      split(part[n], at, "+")
      print $1, size[1], at[2], at[3]
    }' <<<"$tree"
}

# Prints "WxH X Y" for every window of the program on display $1.
windows() {
  program_windows "$1" | cut -d' ' -f2-
}

# Whether every window of the program on display $1 is on the screen. A window exists before it is
# mapped (the program maps it with its first frame), and a click there before it shows goes to what
# lies below.
all_shown() {
  local id list
  list=$(program_windows "$1") || return 1
  for id in $(cut -d' ' -f1 <<<"$list"); do
    xwininfo -display ":$1" -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" || return 1
  done
}

# The sizes of the program's windows on display $1, sorted, on one line; fails when they could not
# be read.
sizes() {
  local list
  list=$(program_windows "$1") || return 1
  cut -d' ' -f2 <<<"$list" | sort | tr '\n' ' ' | sed 's/ $//'
}

# Waits until the program on display $1 shows exactly the windows of the sizes $2 (sorted, one
# line), all of them on the screen, up to $3 seconds.
wait_for() {
  local display=$1 want=$2 limit=$3 deadline
  deadline=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    [ "$(sizes "$display")" = "$want" ] && all_shown "$display" && return 0
    sleep 0.05
  done
  return 1
}

# The top-left corner of the window of size $2 on display $1 (nothing when there is none).
corner() {
  program_windows "$1" | awk -v size="$2" '$2 == size { print $3, $4; exit }'
}

# The X window id of the program's window of size $2 on display $1.
window_id() {
  program_windows "$1" | awk -v size="$2" '$2 == size { print $1; exit }'
}

# The state the window manager gives the window $2 on display $1 (Normal, Iconic, Withdrawn);
# nothing when it has given none.
wm_state() {
  xprop -display ":$1" -id "$2" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}

# Waits up to $4 seconds until the program on display $1 shows the one window of size $2 and it is
# not the window $3: after a game is chosen the old game's window stands alone for a moment before
# the new one comes, and the two may have the same size.
wait_for_new() {
  local display=$1 size=$2 old=$3 limit=$4 deadline id
  deadline=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    id=$(window_id "$display" "$size")
    [ -n "$id" ] && [ "$id" != "$old" ] && [ "$(sizes "$display")" = "$size" ] && all_shown "$display" && return 0
    sleep 0.05
  done
  return 1
}

# Waits until the program on display $1 shows exactly one of the window lists given after the
# limit $2 (seconds), all of them on the screen; prints the index of the list it shows. Fails when
# none comes.
wait_for_any() {
  local display=$1 limit=$2 deadline shown i
  shift 2
  deadline=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    shown=$(sizes "$display")
    for i in $(seq 0 $(($# - 1))); do
      local want=("$@")
      [ "$shown" = "${want[$i]}" ] && all_shown "$display" && { echo "$i"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# The window list $1 .. (sizes) sorted as sizes prints it.
sorted() {
  printf '%s\n' "$@" | tr ' ' '\n' | grep -v '^$' | sort | tr '\n' ' ' | sed 's/ $//'
}

# Clicks at the point ($3, $4) of the window's own coordinates, in the window of size $2 whose
# region starts at x $5 (0 for a window shown whole).
click_in() {
  local display=$1 size=$2 x=$3 y=$4 left=${5:-0} cx cy
  read -r cx cy <<<"$(corner "$display" "$size")"
  [ -n "$cy" ] || return 1
  click "$display" $((cx - left + x)) $((cy + y))
}

# Gives the window of size $2 the keyboard and presses the key $3 there.
press_in() {
  local display=$1 size=$2 key=$3 id
  id=$(window_id "$display" "$size")
  [ -n "$id" ] || return 1
  DISPLAY=":$display" xdotool windowfocus "$id" key "$key" 2>/dev/null
}

# Clicks at a point of the screen, arriving there from a point a few pixels off.
click() {
  local display=$1 x=$2 y=$3
  DISPLAY=":$display" xdotool mousemove $((x - 3)) $((y - 3)) sleep 0.05 mousemove "$x" "$y" sleep 0.05 click 1
}

# One step of the program $2 (a pid) on display $1: while it shows the windows $3, clicks in the
# window of size $4 at the offset $5 ("dx dy") until it shows the windows $6, waiting $7 seconds
# (4 unless given) after each click. A click is repeated (three tries) only while the windows are
# still those it was meant for; an answer that comes after the wait still counts. Fails when it
# never does.
step() {
  local display=$1 pid=$2 before=$3 size=$4 offset=$5 after=$6 wait=${7:-4} tries=0 x y dx dy shown
  read -r dx dy <<<"$offset"
  while [ $tries -lt 3 ] && kill -0 "$pid" 2>/dev/null; do
    # On a loaded machine one look at the windows can take a second: give them the step's wait.
    shown=$(wait_for_any "$display" "$wait" "$before" "$after") || return 1
    [ "$shown" = 1 ] && return 0
    read -r x y <<<"$(corner "$display" "$size")"
    [ -n "$y" ] || continue   # the window went while it was looked up: look again
    click "$display" $((x + dx)) $((y + dy))
    wait_for "$display" "$after" "$wait" && return 0
    tries=$((tries + 1))
  done
  return 1
}

# A fresh copy in folder $2 of what the program in folder $1 reads (the program, its pictures and
# its sounds), and nothing else: no settings, saved games or scores carried over. Fails when the
# copy does.
fresh_copy() {
  local bin=$1 dir=$2
  rm -rf "$dir" && mkdir -p "$dir" && cp -a "$bin/orbalon" "$bin/clp" "$bin/wav" "$dir/"
}

# Parks the pointer in a corner of the screen, away from every window.
park_pointer() {
  DISPLAY=":$1" xdotool mousemove 2 2
}
