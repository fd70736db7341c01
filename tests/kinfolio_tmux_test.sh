#!/bin/bash
# kinfolio in a real terminal: tmux, TERM=tmux-256color, 80 x 25, on a copy of
# the sample tree. Opens the address book menu, checks its texts and the
# colours of its title bar, opens setup, switches to monochrome with F2,
# leaves with ESC and quits. Every step waits for its screen before the next
# keys are sent (keys sent before the terminal is set up are lost).
set -u

sock="knfshells$$"
. "$(dirname "$0")/kinfolio_in_tmux.sh"

start_kinfolio

wait_for "ENTER SELECTION:"
wait_for "MAIN MENU"
expect_text "[SAMPLE10]"
expect_text "<SCREEN>"

# The address book menu.
keys 1 Enter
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

keys q Enter
wait_for "MAIN MENU"

# Setup: F2 switches the display to monochrome (the F2 label then offers COLOR).
keys s Enter
wait_for "SETUP INFORMATION"
wait_for "MONO"
keys F2
wait_for "COLOR"
keys Escape
wait_for "MAIN MENU"
sed -n 10p "$work/KINFO.DAT" | grep -q '^Y' || fail "monochrome was not saved when setup was left"

keys q Enter
expect_clean_exit
echo "PASS"
