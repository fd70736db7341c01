#!/bin/bash
# Times the GEDCOM export of a generated tree, both phases and the sort
# between them, on the road the user takes: knfged EXPORT (the dialog
# answered with its defaults), knfsort NAMFILE.TMP and GRP.TMP, knfged
# EXPORT1. Run by hand (not by ctest):
#
#   bench/gedcom_export_bench.sh [BUILD_BIN] [PERSONS]
#
# BUILD_BIN defaults to build/bin, PERSONS to 60000. The tree is generated
# (bench/make_gedcom_tree.py) into $GEDCOM_BENCH_DIR (default
# /tmp/knfged-export-bench); the GEDCOM file is left there as BENCHTRE.GED.
# Then the whole road once more through kinfolio (knfutil item 6), whose
# file must be the same. Each step's processor time (user + system) is
# printed beside its wall time: on a shared, loaded machine the wall time
# also counts the waits for a processor, the processor time does not.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
persons=${2:-60000}
work=${GEDCOM_BENCH_DIR:-/tmp/knfged-export-bench}
rm -rf "$work"
mkdir -p "$work/tree"
python3 "$here/make_gedcom_tree.py" "$persons" "$work/tree"
cd "$work/tree"
echo 'ENTER' > ../phase1.keys
: > ../none.keys
export KINFOLIO_SCREEN=../screen

now() { date +%s.%N; }
span() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
# timed: runs a command and adds its processor time (user + system) to $cpu.
cpu=0
timed() {
  local rc=0
  /usr/bin/time -f "%U %S" -o ../time.out "$@" || rc=$?
  cpu=$(tail -1 ../time.out | awk -v c="$cpu" '{ printf "%.3f", c + $1 + $2 }')
  return $rc
}

t0=$(now)
c0=$cpu
rc=0
KINFOLIO_KEYS=../phase1.keys timed "$bin/knfged" EXPORT || rc=$?
[ "$rc" -eq 101 ] || { echo "knfged EXPORT ended with $rc"; exit 1; }
t1=$(now)
c1=$cpu
KINFOLIO_KEYS=../none.keys timed "$bin/knfsort" NAMFILE.TMP
KINFOLIO_KEYS=../none.keys timed "$bin/knfsort" GRP.TMP
t2=$(now)
c2=$cpu
KINFOLIO_KEYS=../none.keys timed "$bin/knfged" EXPORT1
t3=$(now)
c3=$cpu
[ -f BENCHTRE.GED ] || { echo "no GEDCOM file"; exit 1; }
leftover=$(ls | grep -c '\.TMP$' || true)

echo "persons:            $persons"
echo "GEDCOM file:        $(stat -c %s BENCHTRE.GED) bytes, $(grep -c $'^0 @I' BENCHTRE.GED) INDI, $(grep -c $'^0 @F' BENCHTRE.GED) FAM"
echo "                    wall     processor"
echo "phase 1 (EXPORT):   $(span "$t0" "$t1") s  $(span "$c0" "$c1") s"
echo "sort (2 files):     $(span "$t1" "$t2") s  $(span "$c1" "$c2") s"
echo "phase 2 (EXPORT1):  $(span "$t2" "$t3") s  $(span "$c2" "$c3") s"
echo "total:              $(span "$t0" "$t3") s  $(span "$c0" "$c3") s"
[ -x "$bin/gedcom_check" ] && "$bin/gedcom_check" BENCHTRE.GED | head -3
echo "temporary files left: $leftover"

mv BENCHTRE.GED ../first.GED
echo '"2" ENTER "6" ENTER ENTER "q" ENTER' > ../menu.keys
t4=$(now)
KINFOLIO_KEYS=../menu.keys "$bin/kinfolio"
t5=$(now)
echo "through kinfolio:   $(span "$t4" "$t5") s"
cmp -s BENCHTRE.GED ../first.GED && echo "same file through kinfolio" || { echo "kinfolio's file differs"; exit 1; }
