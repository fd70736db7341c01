#!/bin/bash
# Multiple labels and the printed address book from end to end: through the
# calling menu program (kinfolio starts knfaddr, sorts ADDRBOOK.TMP with
# knfsort and starts the second phase), and through knfaddr and knfsort run
# by hand. Each job prints to a file destination in a scratch copy of a small
# tree; the printout is compared byte for byte with the expected file, the
# tree must be untouched and no temporary file may be left behind.
# Needs KINFOLIO_BIN (the built programs) and KINFOLIO_SOURCE.
set -u
bin="${KINFOLIO_BIN:?KINFOLIO_BIN must name the folder of the built programs}"
src="${KINFOLIO_SOURCE:?KINFOLIO_SOURCE must name the source tree}"
fixtures="$src/tests/fixtures/labels"
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# fresh NAME [PRINTER_TYPE]: a scratch copy of the tree, made current.
fresh() {
  mkdir -p "$top/$1/work" && cd "$top/$1/work" || exit 1
  cp "$fixtures"/tree/* .
  if [ $# -gt 1 ]; then
    # KINFO.DAT line 2 is the printer type.
    sed -i "2s/.*/$2\r/" KINFO.DAT
  fi
  cp KINFO.DAT ../KINFO.DAT.before
}

# run KEYS PROGRAM ARGS...: a program of the suite from a key script; sets rc.
run() {
  local keys=$1
  shift
  printf '%s\n' "$keys" > ../keys
  KINFOLIO_KEYS=../keys KINFOLIO_SCREEN=../screen "$@" > ../stdout 2> ../stderr
  rc=$?
}

same_bytes() {
  cmp -s "$1" "$2" || fail "$3: $1 differs from $(basename "$2")"
}

# The tree is as it was, and only the printout was added to it.
tree_intact() {
  local f
  for f in "$fixtures"/tree/LABELTRE.*; do
    same_bytes "$(basename "$f")" "$f" "$1: data file changed"
  done
  same_bytes KINFO.DAT ../KINFO.DAT.before "$1: configuration changed"
  local left
  left=$(ls | grep -v -x -e KINFO.DAT -e 'LABELTRE\..*' -e LABELS.OUT)
  [ -z "$left" ] || fail "$1: files left behind: $left"
}

# Item 3 through kinfolio: all labels, by zip code. Main menu 1 starts the
# address book; 3, Y (all labels, the default), Y (by zip code); the second
# phase: N (no test label); then q at the address book and at the main menu.
fresh kinfolio-labels
run '"1" ENTER  "3" ENTER  ENTER  "Y" ENTER  ENTER  "q" ENTER  "q" ENTER' "$bin/kinfolio"
[ "$rc" -eq 0 ] || fail "kinfolio labels: exit $rc ($(cat ../stderr))"
same_bytes LABELS.OUT "$fixtures/tree_labels_expected.txt" "kinfolio labels"
tree_intact "kinfolio labels"

# Item 4 through kinfolio: the whole book, on a printer of type 2.
fresh kinfolio-book 2
run '"1" ENTER  "4" ENTER  ENTER  ENTER  "q" ENTER  "q" ENTER' "$bin/kinfolio"
[ "$rc" -eq 0 ] || fail "kinfolio book: exit $rc ($(cat ../stderr))"
same_bytes LABELS.OUT "$fixtures/tree_book_expected.txt" "kinfolio book"
tree_intact "kinfolio book"

# The same road by hand: knfaddr item 3 for subgroup g in surname order
# (record 8 has no person in the name list and is left out), knfsort, then
# knfaddr LABELS. The label file is checked as the sort leaves it.
fresh by-hand
run '"3" ENTER  "N" ENTER  "g" ENTER  ENTER' "$bin/knfaddr"
[ "$rc" -eq 103 ] || fail "by hand: first phase exit $rc, not 103"
[ -e ADDRBOOK.NEW ] && fail "by hand: ADDRBOOK.NEW left behind"
KINFOLIO_KEYS=/dev/null "$bin/knfsort" ADDRBOOK.TMP > /dev/null 2>&1 < /dev/null || fail "by hand: knfsort failed"
same_bytes ADDRBOOK.TMP "$fixtures/tree_subgroup_g.tmp" "by hand: sorted label file"
run 'ENTER  "q" ENTER' "$bin/knfaddr" LABELS
[ "$rc" -eq 0 ] || fail "by hand: second phase exit $rc, not 0"
same_bytes LABELS.OUT "$fixtures/tree_subgroup_labels_expected.txt" "by hand labels"
tree_intact "by hand"

# ESC at the first question: still 103, and no label file at all, so the
# second phase reports it and prints nothing.
fresh escape
run '"3" ENTER  ESC' "$bin/knfaddr"
[ "$rc" -eq 103 ] || fail "escape: exit $rc, not 103"
[ -e ADDRBOOK.TMP ] && fail "escape: ADDRBOOK.TMP written"
# The script ends at the pause after the message, so the screen file shows it.
run '' "$bin/knfaddr" LABELS
[ "$rc" -eq 254 ] || fail "escape: second phase exit $rc, not 254 at the pause"
head -25 ../screen | grep -qF "Cannot open 'ADDRBOOK.TMP'" || fail "escape: missing file not reported"
head -25 ../screen | grep -qF "Press <ENTER> to continue" || fail "escape: no pause after the message"
[ -e LABELS.OUT ] && [ -s LABELS.OUT ] && fail "escape: something was printed"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "labels end to end: all passed"
