#!/bin/bash
# knfsort as a program: exit codes, the alert box on the screen, the
# progress indicator, the disk-space check and the buffer setting, each in a
# scratch directory of its own. Needs KINFOLIO_BIN (the build's bin folder).
set -u
bin="${KINFOLIO_BIN:?KINFOLIO_BIN must name the folder of the built programs}"
knfsort="$bin/knfsort"
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# fresh NAME: a new scratch directory, made current.
fresh() {
  mkdir -p "$top/$1" && cd "$top/$1" || exit 1
  : > no-keys
  echo ENTER > enter
}

# run KEYS ARGS...: knfsort with a key script; sets rc.
run() {
  local keys=$1
  shift
  KINFOLIO_KEYS=$keys KINFOLIO_SCREEN=screen "$knfsort" "$@"
  rc=$?
}

screen_has() { head -25 screen | grep -qF -- "$1"; }
no_leftovers() {
  local left
  left=$(ls | grep -iv -e '^no-keys$' -e '^enter$' -e '^screen$' -e "^$1\$")
  [ -z "$left" ] || fail "files left beside $1: $left"
}

# No argument: 255, nothing shown.
fresh no-argument
run no-keys
[ "$rc" = 255 ] || fail "no argument: exit $rc"
[ -z "$(head -25 screen | tr -d ' \n')" ] || fail "no argument: the screen is not blank"
grep -qx 'bells 0' screen || fail "no argument: a bell sounded"

# A sort: 0, sorted lines with CR LF, nothing left beside the file.
fresh sorted
printf 'b\r\na\r\nc\r\n' > LIST.TMP
run no-keys LIST.TMP
[ "$rc" = 0 ] || fail "sort: exit $rc"
[ "$(cat LIST.TMP)" = "$(printf 'a\r\nb\r\nc\r')" ] || fail "sort: wrong result: $(od -c LIST.TMP)"
no_leftovers LIST.TMP

# A last line without a line feed: the alert box waits for a key (the
# script runs out: 254) showing the error; with ENTER the exit code is 255.
fresh no-line-feed
printf 'b\r\na' > LIST.TMP
run no-keys LIST.TMP
[ "$rc" = 254 ] || fail "no line feed: exit $rc while the alert box waits"
for text in 'SORT ERROR:' 'Incorrect file format' 'LIST.TMP' 'Type ENTER to continue...'; do
  screen_has "$text" || fail "no line feed: '$text' not in the alert box"
done
run enter LIST.TMP
[ "$rc" = 255 ] || fail "no line feed: exit $rc after ENTER"
grep -qx 'bells 1' screen || fail "no line feed: the alert box did not sound the bell"
[ "$(od -An -c LIST.TMP | tr -d ' \n')" = 'b\r\na' ] || fail "no line feed: the file changed"
no_leftovers LIST.TMP

# A missing file.
fresh missing
run no-keys NONE.TMP
[ "$rc" = 254 ] && screen_has "Can't open" && screen_has 'NONE.TMP' || fail "missing file: exit $rc"

# The disk-space check refuses: its messages and the alert box.
fresh no-room
printf 'b\r\na\r\n' > LIST.TMP
KINFOLIO_FREE_DISK=10 run no-keys LIST.TMP
[ "$rc" = 254 ] || fail "no room: exit $rc"
screen_has 'NO ROOM ON DISK TO SORT' || fail "no room: no alert box"
screen_has 'NOT ENOUGH DISK SPACE!' || fail "no room: no message of the guard"
[ "$(cat LIST.TMP)" = "$(printf 'b\r\na\r')" ] || fail "no room: the file changed"

# The progress indicator: with an interval, smileys left of the cursor
# (which starts at column 1, so the last eight digits show); without, none.
fresh progress
printf 'abcdefghi\r\n' > LIST.TMP
run no-keys LIST.TMP 5
[ "$rc" = 0 ] || fail "progress: exit $rc"
# Two lines read (the line and the end of the input): the count 2.
head -1 screen | grep -q '^☺☺☺☺☺☺☻☺ ' || fail "progress: row 1 is '$(head -1 screen)'"
printf 'abcdefghi\r\n' > LIST.TMP
for interval in 0 x; do
  run no-keys LIST.TMP "$interval"
  [ "$rc" = 0 ] || fail "interval $interval: exit $rc"
  [ -z "$(head -1 screen | tr -d ' ')" ] || fail "interval $interval: something was drawn"
done

# The buffer setting: a small buffer (many runs), the default and one that
# holds the whole file give the same sorted file.
fresh buffers
for i in $(seq 1 3000); do printf '%s, Name %05d|%d\r\n' "$((i * 7919 % 3001))" "$i" "$((i % 7))"; done > ORIGINAL
previous=
for setting in 4000 '' 10000000; do
  cp ORIGINAL LIST.TMP
  KNFSORT_BUFFER=$setting run no-keys LIST.TMP
  [ "$rc" = 0 ] || fail "buffer '$setting': exit $rc"
  tr -d '\r' < LIST.TMP | LC_ALL=C sort -c || fail "buffer '$setting': not sorted"
  [ "$(wc -l < LIST.TMP)" = 3000 ] || fail "buffer '$setting': lines lost"
  [ -z "$previous" ] || cmp -s LIST.TMP "$previous" || fail "buffer '$setting': another result"
  cp LIST.TMP "SORTED$setting" && previous="SORTED$setting"
done
ls | grep -qi '^srt' && fail "buffers: run files left"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "knfsort: all checks passed"
