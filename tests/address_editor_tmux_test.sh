#!/bin/bash
# The address book editor in a real terminal: tmux, TERM=tmux-256color,
# 80 x 25, on a copy of the sample tree. From kinfolio's main menu: the
# address book, item 1, a person chosen with "?" and words, a phone changed
# and saved with F8, F2 to the name list and back with another person, F3
# a search with its hits shown in red, ESC out of everything and Q. The
# address book file must hold the change, as the last line. Every step
# waits for its screen before the next keys are sent.
set -u

sock="knfeditor$$"
. "$(dirname "$0")/kinfolio_in_tmux.sh"

# Waits until row $1 of the screen shows the text $2.
wait_for_row() {
  for _ in $(seq 100); do
    screen | sed -n "${1}p" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  fail "waited in vain for row $1 to show: $2"
}

start_kinfolio

wait_for "MAIN MENU"
wait_for "ENTER SELECTION:"
keys 1 Enter
wait_for "1 EDIT ADDRESS BOOK"
keys 1 Enter
wait_for "NUMBER _____"
wait_for "SEARCH"

# "?" and words: the first person whose name holds MICH and then ASH.
keys '?mich ash' Enter
wait_for_row 8 "NAME Michael Robert ASHBURN"
wait_for_row 8 "NUMBER 30"
wait_for_row 10 "LABEL Mr. and Mrs. Michael Ashburn"
wait_for_row 10 "PHONE 614-555-0133"

# To the home phone (NAME, NUMBER, LABEL, PHONE), a new number, F8.
keys Enter Enter Enter '614-555-9999' F8
wait_for_row 10 "PHONE 614-555-9999"
for _ in $(seq 50); do
  tail -n 1 "$work/SAMPLE10.ADR" | grep -q '^30|.*|614-555-9999|' && break
  sleep 0.1
done
last=$(tail -n 1 "$work/SAMPLE10.ADR" | tr -d '\r')
[ "$last" = "30|Mr. and Mrs. Michael Ashburn|1420 Maple Ridge Drive|Columbus, OH|43215|614-555-9999|614-555-0190|Family reunion host" ] \
  || fail "the saved record is not the last line: $last"
[ "$(grep -c '^30|' "$work/SAMPLE10.ADR")" = 1 ] || fail "person 30 has more than one line"
[ -e "$work/ADDRBOOK.TMP" ] && fail "ADDRBOOK.TMP was left behind"

# F2: the name list opens at person 30; Down and F10 pick person 31.
keys F2
wait_for "SELECT"
wait_for "30 Michael Robert ASHBURN"
keys Down F10
wait_for_row 8 "NAME Susan ASHBURN"
wait_for_row 8 "NUMBER 31"
wait_for_row 10 "LABEL Dr. Susan Ashburn"
wait_for "NAMES"

# F3: search every file for "maple"; the hits show the match in red.
keys F3
wait_for "SEARCH DATA FILES FOR MATCHING INFORMATION"
keys maple Enter
wait_for "Type <ENTER> to continue..."
wait_for "Michael Robert ASHBURN (#30) - STREET:"
hit_row=$(tmux -L "$sock" capture-pane -p -e -t knf | grep -F "Ridge Drive" | head -n 1)
printf '%s' "$hit_row" | grep -qE $'\e\\[[0-9;]*31(;[0-9;]*)?mMaple' \
  || fail "the match is not red: $(printf '%s' "$hit_row" | cat -v)"
keys Enter
wait_for "Search for:"
keys Escape
wait_for_row 8 "NAME Susan ASHBURN"
# Row 8 shows the person behind the box too: wait for the box to go.
for _ in $(seq 100); do
  screen | grep -qF "SEARCH DATA FILES" || break
  sleep 0.1
done
screen | grep -qF "SEARCH DATA FILES" && fail "the search box stayed on the screen"

# ESC leaves the editor, Q the address book and the suite.
keys Escape
wait_for "1 EDIT ADDRESS BOOK"
keys q Enter
wait_for "MAIN MENU"
keys q Enter
expect_clean_exit

last=$(tail -n 1 "$work/SAMPLE10.ADR" | tr -d '\r')
case "$last" in
  "30|"*"|614-555-9999|"*) ;;
  *) fail "the address book file lost the change: $last" ;;
esac
echo "PASS: address book editor in tmux"
