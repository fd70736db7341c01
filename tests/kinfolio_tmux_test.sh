#!/bin/bash
# kinfolio in a real terminal: tmux, TERM=tmux-256color, 80 x 25, on a copy of
# the sample tree. Opens the address book menu, checks its texts and the
# colours of its title bar, opens setup, switches to monochrome with F2,
# leaves with ESC and quits. Every step waits for its screen before the next
# keys are sent (keys sent before the terminal is set up are lost).
set -u

BIN=${KINFOLIO_BIN:?KINFOLIO_BIN names the directory of the built programs}
SRC=${KINFOLIO_SOURCE:?KINFOLIO_SOURCE names the source tree}
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

work=$(mktemp -d)
sock="knfshells$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  rm -rf "$work" "$work.status"
}
trap cleanup EXIT
cp "$SRC"/sample/* "$work"/

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  tmux -L "$sock" capture-pane -p -t knf 2>/dev/null
  exit 1
}

screen() { tmux -L "$sock" capture-pane -p -t knf; }

# Waits up to 10 seconds until the screen shows the text.
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "waited in vain for: $1"
}

expect_text() { screen | grep -qF -- "$1" || fail "screen does not show: $1"; }

tmux -L "$sock" -f /dev/null new-session -d -s knf -x 80 -y 25 \
  "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$BIN/kinfolio' '$work'; echo \$? >'$work.status'" \
  || fail "cannot start tmux"
tmux -L "$sock" set-option -t knf remain-on-exit on >/dev/null

wait_for "ENTER SELECTION:"
wait_for "MAIN MENU"
expect_text "[SAMPLE10]"
expect_text "<SCREEN>"

# The address book menu.
tmux -L "$sock" send-keys -t knf 1 Enter
wait_for "1 EDIT ADDRESS BOOK"
for text in "ADDRESS BOOK" "2 PRINT INDIVIDUAL ADDRESS LABELS" "3 PRINT MULTIPLE ADDRESS LABELS" \
  "4 PRINT ADDRESS BOOK" "S CHANGE SETUP" "Q RETURN TO MAIN MENU" "Version 10.1" "[SAMPLE10]" \
  "<SCREEN>" "█▀▀▀" "╔═══"; do
  expect_text "$text"
done

# Title bar: bright white on red. tmux reports cell colours as SGR codes: the
# title text must follow a switch to a red background (41), and the last
# foreground set before it must be bright white (97).
title_row=$(tmux -L "$sock" capture-pane -p -e -t knf | sed -n 7p)
case "$title_row" in
  *"ADDRESS BOOK"*) ;;
  *) fail "row 7 is not the title bar: $title_row" ;;
esac
before_title=${title_row%%ADDRESS BOOK*}
printf '%s' "$before_title" | grep -qE $'\e\\[41m *$' || fail "title bar is not on red: $(printf '%s' "$title_row" | cat -v)"
last_fg=$(printf '%s' "$before_title" | grep -oE $'\e\\[(3[0-7]|9[0-7])m' | tail -1 | cat -v)
[ "$last_fg" = "^[[97m" ] || fail "title text is not bright white: $last_fg"

tmux -L "$sock" send-keys -t knf q Enter
wait_for "MAIN MENU"

# Setup: F2 switches the display to monochrome (the F2 label then offers COLOR).
tmux -L "$sock" send-keys -t knf s Enter
wait_for "SETUP INFORMATION"
wait_for "MONO"
tmux -L "$sock" send-keys -t knf F2
wait_for "COLOR"
tmux -L "$sock" send-keys -t knf Escape
wait_for "MAIN MENU"
sed -n 10p "$work/KINFO.DAT" | grep -q '^Y' || fail "monochrome was not saved when setup was left"

tmux -L "$sock" send-keys -t knf q Enter
# The pane's command writes the program's exit status to a file when it ends
# (tmux itself does not always report a dead pane's status).
status=""
for _ in $(seq 100); do
  [ -s "$work.status" ] && { status=$(cat "$work.status"); break; }
  sleep 0.1
done
[ -n "$status" ] || fail "kinfolio did not end"
[ "$status" = 0 ] || fail "kinfolio ended with status '$status'"
echo "PASS"
