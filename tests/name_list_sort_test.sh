#!/bin/bash
# The name list sort end to end: name_list_tool opens the name list window on
# a copy of the sample tree and sorts it with F4 through the real knfsort,
# which it finds beside itself, by surname and by number; a small tree is
# sorted by date of birth. Checked: every record is still there, the order
# is the one asked for, the lines keep CR LF ends, the tree settings file
# records the order, and no temporary file is left. Then the same with
# no knfsort to be found: the name list and its recorded order stay as they
# were, and the window says so.
set -u

BIN=${KINFOLIO_BIN:?KINFOLIO_BIN names the directory of the built programs}
SRC=${KINFOLIO_SOURCE:?KINFOLIO_SOURCE names the source tree}
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs the tool in $1 with the keys $2; the screen goes to $1/screen.txt.
run_tool() {
  local dir=$1 keys=$2 tool=${3:-$BIN/name_list_tool}
  printf '%s\n' "$keys" >"$dir/keys.txt"
  (cd "$dir" && KINFOLIO_KEYS=keys.txt KINFOLIO_SCREEN=screen.txt "$tool" </dev/null >/dev/null 2>&1)
}

# The surname of each name list line: the last word, or the word before the
# comma of a suffix; upper-cased.
surnames() {
  tr -d '\r' <"$1" | cut -d'|' -f1 | sed -e 's/,.*$//' -e 's/.* //' | tr 'a-z' 'A-Z'
}

tree="$work/tree"
mkdir "$tree"
cp "$SRC"/sample/* "$tree"/
[ -f "$tree/SAMPLE10.NAM" ] || fail "no name list to sort"
sort "$tree/SAMPLE10.NAM" >"$work/records.before"

# By surname.
run_tool "$tree" "F4 F2 ESC" || fail "the tool ended with $? (surname sort)"
sort "$tree/SAMPLE10.NAM" | cmp -s - "$work/records.before" || fail "records changed by the sort"
surnames "$tree/SAMPLE10.NAM" >"$work/surnames"
sort -c "$work/surnames" 2>/dev/null || fail "not in surname order: $(tr '\n' ' ' <"$work/surnames")"
lines=$(wc -l <"$tree/SAMPLE10.NAM")
crlf=$(grep -c $'\r$' "$tree/SAMPLE10.NAM")
[ "$lines" = "$crlf" ] || fail "line ends are not CR LF"
order=$(sed -n 6p "$tree/SAMPLE10.DAT" | tr -d '\r')
[ "$order" = "S" ] || fail "name_list_order is '$order', not S"
ls "$tree" | grep -qi '\.TMP$' && fail "temporary files left: $(ls "$tree")"
grep -q "SELECTED 0" "$tree/screen.txt" || fail "the window did not close"

# By reference number: the numbers ascend.
run_tool "$tree" "F4 F4 ESC" || fail "the tool ended with $? (number sort)"
tr -d '\r' <"$tree/SAMPLE10.NAM" | cut -d'|' -f2 | sort -c -n 2>/dev/null || fail "not in number order"
[ "$(sed -n 6p "$tree/SAMPLE10.DAT" | tr -d '\r')" = "N" ] || fail "name_list_order is not N"

# By date of birth, on a small tree: dated persons first, oldest first (a
# year alone before a full date of that year), then the undated by surname;
# records without a flag field get an empty one.
dates="$work/dates"
mkdir "$dates"
cp "$SRC/tests/fixtures/name_list/DATES.NAM" "$dates/SAMPLE10.NAM"
run_tool "$dates" "F4 F3 ESC" || fail "the tool ended with $? (date sort)"
cmp -s "$dates/SAMPLE10.NAM" "$SRC/tests/fixtures/name_list/DATES.SORTED" ||
  fail "date order: $(tr -d '\r' <"$dates/SAMPLE10.NAM" | tr '\n' ' ')"
[ "$(sed -n 6p "$dates/SAMPLE10.DAT" | tr -d '\r')" = "B" ] || fail "name_list_order is not B"

# With no knfsort beside the tool and none on PATH, nothing changes.
alone="$work/alone"
mkdir "$alone" "$alone/bin"
cp "$BIN/name_list_tool" "$alone/bin/"
cp "$tree"/SAMPLE10.* "$tree"/KINFO.DAT "$alone"/ 2>/dev/null
cp "$alone/SAMPLE10.NAM" "$work/unsorted"
# The keys run out while the window's alert waits, so the screen shows it.
PATH=/usr/bin:/bin run_tool "$alone" "F4 F2" "$alone/bin/name_list_tool"
status=$?
[ "$status" = 254 ] || fail "the tool without knfsort ended with $status, not at the alert"
grep -q "NAME LIST NOT SORTED:" "$alone/screen.txt" || fail "no alert without knfsort"
cmp -s "$alone/SAMPLE10.NAM" "$work/unsorted" || fail "the name list changed without a sort program"
[ "$(sed -n 6p "$alone/SAMPLE10.DAT" | tr -d '\r')" = "N" ] || fail "the order changed without a sort"
ls "$alone" | grep -qi '\.TMP$' && fail "temporary files left without knfsort: $(ls "$alone")"
echo "PASS"
