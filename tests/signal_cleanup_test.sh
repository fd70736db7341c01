#!/bin/bash
# A program ended by SIGTERM or SIGHUP in the middle of a job removes the
# temporary and run files the job created, and no data file changes: knfsort
# on a big file with a small buffer, and the name list sort (F4) that
# knfaddr runs through knfsort, each killed once its run files exist. The
# time limits only guard against a hang. Needs KINFOLIO_BIN and
# KINFOLIO_SOURCE.
set -u
. "$(dirname "$0")/shell_test_support.sh"

# wait_for_runs: waits until the working directory holds a run file (true),
# or gives up after a generous while (false).
wait_for_runs() {
  for _ in $(seq 600); do
    ls | grep -qi '^srt[a-z]*$' && return 0
    sleep 0.05
  done
  return 1
}

# kill_at_runs PID SIGNAL WHAT: sends SIGNAL to PID once run files exist,
# waits for it to end and checks that the signal ended it.
kill_at_runs() {
  local pid=$1 signal=$2 what=$3
  if wait_for_runs; then
    kill -"$signal" "$pid"
  else
    fail "$what: no run file appeared"
    kill -KILL "$pid"
  fi
  timeout 60 tail --pid="$pid" -f /dev/null || fail "$what did not end"
  wait "$pid"
  local rc=$?
  [ "$rc" -gt 128 ] || fail "$what ended with $rc, not by the signal"
}

# left_over BEFORE: the names in the directory that were not in BEFORE.
left_over() { ls | grep -vxF -f "$1" | tr '\n' ' '; }

# knfsort alone, once per signal.
for signal in TERM HUP; do
  mkdir -p "$top/sort-$signal" && cd "$top/sort-$signal" || exit 1
  : > no-keys
  # 300,000 lines of unsorted text, a few MB: thousands of runs of 3,000 bytes.
  awk 'BEGIN { for (i = 0; i < 300000; i++) printf "%08d line %d\r\n", (i * 7919) % 300007, i }' > BIG.TXT
  sum=$(md5sum < BIG.TXT)
  ls > ../before-$signal
  KINFOLIO_KEYS=no-keys KNFSORT_BUFFER=3000 "$bin/knfsort" BIG.TXT &
  kill_at_runs $! $signal "knfsort ($signal)"
  [ "$(md5sum < BIG.TXT)" = "$sum" ] || fail "knfsort ($signal) changed the file"
  left=$(left_over ../before-$signal)
  [ -z "$left" ] || fail "knfsort ($signal) left files: $left"
done

# The name list sort of knfaddr: it writes NAMES.TMP and runs knfsort on it;
# knfaddr is killed while knfsort makes its runs.
mkdir -p "$top/names" && cd "$top/names" || exit 1
cp "$source_dir"/sample/* .
awk 'BEGIN { for (i = 1; i <= 200000; i++) printf "Person%d NAME%05d|%d||\r\n", i, (i * 7919) % 99991, i }' > SAMPLE10.NAM
sums=$(md5sum SAMPLE10.* KINFO.DAT)
printf '"1" ENTER F2 F4 F2 ESC ESC "Q" ENTER\n' > keys
ls > ../before-names
KINFOLIO_KEYS=keys KNFSORT_BUFFER=3000 "$bin/knfaddr" > /dev/null 2>&1 &
kill_at_runs $! TERM "knfaddr (F4 sort)"
# The knfsort it started ends too (it had the signal passed on).
sleep 0.2
pgrep -f "knfsort NAMES.TMP" > /dev/null && fail "knfsort still runs after knfaddr ended"
[ "$(md5sum SAMPLE10.* KINFO.DAT)" = "$sums" ] || fail "F4 sort: a data file changed"
left=$(left_over ../before-names)
[ -z "$left" ] || fail "F4 sort: files left: $left"

finish
