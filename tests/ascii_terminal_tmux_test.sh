#!/bin/bash
# kinfolio in a real terminal whose locale has no glyphs beyond ASCII
# (LANG=C, LC_ALL=C): frames and accented letters must be drawn with ASCII
# stand-ins (+, -, |, # and the plain letter), not left out. The sample
# tree's person 1 is renamed "François MÜLLER" (code page 437 bytes in the
# name list) and shown in the relationship finder's form.
set -u

sock="knfascii$$"
knf_locale=C
. "$(dirname "$0")/kinfolio_in_tmux.sh"

printf 'Fran\x87ois M\x9aLLER|1|c1842|\r\n' >"$work/new.nam"
tail -n +2 "$work/SAMPLE10.NAM" >>"$work/new.nam"
mv "$work/new.nam" "$work/SAMPLE10.NAM"

start_kinfolio
wait_for "ENTER SELECTION:"
wait_for "MAIN MENU"

# The main menu's frames: block lines around the screen, double and single
# box lines around the menu.
expect_line() {
  screen | sed -n "$1p" | grep -qF -- "$2" || fail "row $1 is not: $2"
}
expect_line 1 "#------------------------------------------------------------------------------#"
expect_line 3 "#                                   KINFOLIO                                   #"
expect_line 6 "#              +------------------------------------------------+              #"
expect_line 7 "#              |                   MAIN MENU                    |              #"
expect_line 17 "#              +------------------------------------------------+              #"
expect_line 24 "#------------------------------------------------------------------------------#"

# An accented name: the relationship finder fills in the name of number 1.
keys 2 Enter
wait_for "4 FIND RELATIONSHIPS"
keys 4 Enter
wait_for "FIRST RELATIVE'S NAME:"
keys 1 Enter
wait_for "Francois MULLER"
keys Escape
wait_for "4 FIND RELATIONSHIPS"
keys Escape
wait_for "MAIN MENU"
keys q Enter
expect_clean_exit
echo "PASS"
