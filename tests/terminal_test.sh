#!/usr/bin/env bash
# The terminal backend in a real 80 x 25 terminal (tmux): glyphs, colours,
# the cursor, typed UTF-8, the decoding of every special key, the request to
# enlarge a small terminal, and a clean exit.
# Needs KINFOLIO_BIN (the build's bin directory) and tmux.
set -u

BIN=${KINFOLIO_BIN:?KINFOLIO_BIN must name the bin directory}
DEMO="$BIN/screen_demo"
[ -x "$DEMO" ] || { echo "FAIL: $DEMO is not built"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

SOCKET="knf_terminal_test_$$"
WORK=$(mktemp -d)
export LC_ALL=C.UTF-8
failures=0

tm() { tmux -L "$SOCKET" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$WORK"; }
trap cleanup EXIT

# The pane's command line: runs a program and notes its exit status (tmux
# itself does not always learn it).
pane_command() { echo "env TERM=tmux-256color LC_ALL=C.UTF-8 $*; echo \$? >'$WORK/status'"; }

# Waits up to 5 seconds for the program to end; prints its exit status.
exit_status() {
  local i
  for i in $(seq 50); do
    [ -s "$WORK/status" ] && { cat "$WORK/status"; rm -f "$WORK/status"; return 0; }
    sleep 0.1
  done
  echo "none"
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen_text() { tm capture-pane -p -t knf; }

# Waits up to 5 seconds for a line of the screen to match a pattern.
wait_for() {
  local pattern=$1 i
  for i in $(seq 50); do
    screen_text | grep -q -- "$pattern" && return 0
    sleep 0.1
  done
  return 1
}

cat >"$WORK/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal tmux-256color
set -g remain-on-exit on
CONF

# Start one row short: the program asks for a larger terminal, and carries
# on when it gets one.
tm -f "$WORK/tmux.conf" -u new-session -d -s knf -x 80 -y 24 "$(pane_command "'$DEMO'")"
wait_for "Please enlarge this terminal to 80 x 25" || fail "no request to enlarge a 80 x 24 terminal"
tm resize-window -t knf -x 80 -y 25
wait_for "SCREEN DEMO" || { fail "the first screen never appeared"; screen_text; exit 1; }

# Glyphs of code page 437 and the bottom-right corner.
screen_text | sed -n 1p | grep -q '^╔══' || fail "top frame glyphs"
screen_text | sed -n 3p | grep -q '☺☻ ░▒▓█ ┌─┬─┐ │ └─┴─┘' || fail "smileys, shades and box lines"
screen_text | sed -n 25p | grep -q '═╝$' || fail "bottom-right corner cell"
# Colours: bright white on blue, and the title bright yellow on red.
colours=$(tm capture-pane -p -e -t knf | sed -n 2p)
echo "$colours" | grep -q $'\e\\[93m\e\\[41m SCREEN DEMO' || fail "title not yellow on red: $(echo "$colours" | cat -v)"
echo "$colours" | grep -q $'\e\\[97m\e\\[44m' || fail "frame not white on blue"

# The field: a visible cursor in its first cell; typed UTF-8 arrives as
# code page 437 and comes back as its glyph.
[ "$(tm display -p -t knf '#{cursor_x} #{cursor_y} #{cursor_flag}')" = "15 4 1" ] ||
  fail "cursor not shown at the field: $(tm display -p -t knf '#{cursor_x} #{cursor_y} #{cursor_flag}')"
tm send-keys -t knf -l 'Héllo'
tm send-keys -t knf Enter
wait_for 'Field: \[Héllo\]' || fail "typed text not in the field"
[ "$(tm display -p -t knf '#{cursor_flag}')" = "0" ] || fail "cursor not hidden after the field"

# Each key and the key code it must give.
count=0
check_key() {
  local code=$1
  shift
  count=$((count + 1))
  tm send-keys -t knf "$@"
  wait_for "Key #$count: $code " || fail "key $* gave $(screen_text | sed -n 9p | tr -s ' '), expected $code"
}
check_key 210 F1
check_key 219 F10
check_key 30 Up
check_key 31 Down
check_key 29 Left
check_key 28 Right
check_key 200 Home
check_key 201 End
check_key 202 PPage
check_key 203 NPage
check_key 206 IC
check_key 207 DC
check_key 204 C-Home
check_key 205 C-End
check_key 209 C-Left
check_key 208 C-Right
check_key 255 BTab
check_key 255 M-x
check_key 255 F11
check_key 19 C-s
check_key 17 C-q
check_key 3 C-c
check_key 8 BSpace
check_key 9 Tab
check_key 13 Enter
check_key 97 a
check_key 130 -l 'é'
check_key 27 Escape
# A character code page 437 lacks is dropped: the next key is counted next.
tm send-keys -t knf -l '€'
check_key 122 z

# A larger terminal shows the screen in its top-left corner.
tm resize-window -t knf -x 100 -y 30
sleep 0.3
tm send-keys -t knf x
wait_for "Key #$((count + 1)): 120 " || fail "no key after enlarging the terminal"
screen_text | sed -n 1p | grep -q '^╔═*╗ *$' || fail "top row not at the top-left of a larger terminal"
screen_text | sed -n 25p | grep -q '^╚═*╝ *$' || fail "row 25 not in place in a larger terminal"
[ -z "$(screen_text | sed -n 26,30p | tr -d ' ')" ] || fail "rows below 25 not blank"

# ESC twice ends the program, which leaves the terminal with status 0.
tm send-keys -t knf Escape
sleep 0.2
tm send-keys -t knf Escape
status=$(exit_status)
[ "$status" = 0 ] || fail "program did not end cleanly: status $status"

[ "$(tm display -p -t knf '#{alternate_on}')" = 0 ] || fail "terminal left in the program's screen"

# A child program of the suite starts with its parent's screen; the parent
# gets the terminal back and repaints its own screen afterwards.
tm respawn-pane -k -t knf "$(pane_command "'$BIN/script_keys' 1 2")"
sleep 0.5
tm send-keys -t knf a
wait_for '^97 *$' || fail "parent did not show its first key"
sleep 0.5
tm send-keys -t knf b
wait_for '^97 98 *$' || fail "child did not start on the parent's screen: $(screen_text | sed -n 1p)"
tm send-keys -t knf c
wait_for '^97 child 99 *$' || fail "parent did not repaint after the child: $(screen_text | sed -n 1p)"
tm send-keys -t knf d
status=$(exit_status)
[ "$status" = 100 ] || fail "parent did not end with the code of its last key: status $status"

# A terminating signal puts the terminal back as well.
tm respawn-pane -k -t knf "$(pane_command "'$DEMO'")"
wait_for "SCREEN DEMO" || fail "demo did not start again"
[ "$(tm display -p -t knf '#{alternate_on}')" = 1 ] || fail "the program does not use the terminal's own screen"
demo_pid=$(ps -o pid= --ppid "$(tm display -p -t knf '#{pane_pid}')" | tr -d ' ')
[ -n "$demo_pid" ] && kill -TERM "$demo_pid"
status=$(exit_status)
[ "$status" = 143 ] || fail "SIGTERM did not end the program by the signal: status $status"
[ "$(tm display -p -t knf '#{alternate_on}')" = 0 ] || fail "terminal not restored after SIGTERM"

if [ "$failures" -ne 0 ]; then
  echo "terminal test: $failures failure(s)"
  exit 1
fi
echo "terminal test: all checks passed"
