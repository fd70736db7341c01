#!/bin/bash
# Printing to LPT1 end to end, with a stand-in print spooler on PATH and
# with none: the printer always opens (the address book editor starts
# without "CANNOT OPEN"), a printout goes to the spooler, and without one it
# is kept in a file of the working directory that an alert names. Needs
# KINFOLIO_BIN and KINFOLIO_SOURCE.
set -u
. "$(dirname "$0")/shell_test_support.sh"

mkdir "$top/work" "$top/spooler" "$top/none"
cd "$top/work" || exit 1
cp "$source_dir"/sample/* .
sed -i 's/^SCREEN\r$/LPT1\r/' KINFO.DAT
grep -q $'^LPT1\r$' KINFO.DAT || fail "the destination line was not found in KINFO.DAT"
printf '#!/bin/sh\n/bin/cat > "%s/PRINTED"\n' "$top" > "$top/spooler/lpr"
chmod +x "$top/spooler/lpr"

# run PATH KEYS ARGS...: knfaddr with PATH and a key script; sets rc.
run() {
  local path=$1 keys=$2
  shift 2
  printf '%s\n' "$keys" > ../keys
  KINFOLIO_KEYS=../keys KINFOLIO_SCREEN=../screen timeout 60 env PATH="$path" "$bin/knfaddr" "$@" \
    > /dev/null 2> ../stderr
  rc=$?
}
screen_has() { head -25 ../screen | grep -qF -- "$1"; }
printouts() { ls | grep -i '\.PRN$' | tr '\n' ' '; }
first_phase() {
  run "$top/none" '"3" ENTER ENTER "Y" ENTER'
  [ "$rc" = 103 ] || fail "first phase of the labels ended with $rc"
}

# The editor opens with the printer as destination and no spooler anywhere.
run "$top/none" '"1" ENTER'
[ "$rc" = 254 ] || fail "editor: exit $rc"
screen_has 'CANNOT OPEN' && fail "editor: CANNOT OPEN shown"
run "$top/none" '"1" ENTER ESC "Q" ENTER'
[ "$rc" = 0 ] || fail "editor and back: exit $rc"
[ -z "$(printouts)" ] || fail "editor: a printout kept though nothing was printed: $(printouts)"

# Labels through the stand-in spooler: it gets them, nothing stays behind.
first_phase
run "$top/spooler" 'ENTER "q" ENTER' LABELS
[ "$rc" = 0 ] || fail "labels with a spooler: exit $rc"
[ -s "$top/PRINTED" ] || fail "labels with a spooler: the spooler got nothing"
[ -z "$(printouts)" ] || fail "labels with a spooler: files left: $(printouts)"

# Labels without a spooler: kept in PRINT001.PRN, named in an alert that
# waits for ENTER before the program ends.
first_phase
run "$top/none" 'ENTER "q" ENTER' LABELS
[ "$rc" = 254 ] || fail "labels without a spooler: exit $rc, the alert did not wait"
screen_has 'NO PRINT SPOOLER (LPR) FOUND' || fail "labels without a spooler: no alert"
screen_has 'PRINT001.PRN' || fail "labels without a spooler: the alert names no file"
cmp -s PRINT001.PRN "$top/PRINTED" || fail "the kept printout differs from the spooled one"
first_phase
run "$top/none" 'ENTER "q" ENTER ENTER' LABELS
[ "$rc" = 0 ] || fail "labels without a spooler, alert answered: exit $rc"
[ "$(printouts)" = "PRINT001.PRN PRINT002.PRN " ] || fail "printouts kept: $(printouts)"

finish
