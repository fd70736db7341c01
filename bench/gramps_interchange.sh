#!/bin/bash
# Reads our exported GEDCOM files with Gramps, the free genealogy program
# (Debian's gramps package, command line only, no display needed): the
# sample tree and a generated tree (default 60,000 persons). Gramps must
# find as many people as our name list holds and as many families as our
# FAM records, and read "René", the first person of the generated tree,
# with its accent. Run by hand (not by ctest):
#
#   bench/gramps_interchange.sh [BUILD_BIN] [PERSONS]
#
# Installs gramps (without its recommended extras) with apt-get when it is
# missing and the user is root; otherwise it says so and stops with 0.
# Works in $GRAMPS_BENCH_DIR (default /tmp/knfged-gramps), with a Gramps
# home of its own there, so no user's Gramps trees are touched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
persons=${2:-60000}
work=${GRAMPS_BENCH_DIR:-/tmp/knfged-gramps}

if ! command -v gramps > /dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
    echo "installing gramps..."
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends gramps > /dev/null ||
      { echo "gramps could not be installed: skipped"; exit 0; }
  else
    echo "gramps is not installed (and cannot be installed here): skipped"
    exit 0
  fi
fi

rm -rf "$work"
mkdir -p "$work"
export GRAMPSHOME=$work/home
mkdir -p "$GRAMPSHOME"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# export_tree DIR BASE: our export of the tree BASE in DIR, both phases and
# the sort, as kinfolio runs them; leaves DIR/BASE.GED.
export_tree() {
  (
    cd "$1" || exit 1
    echo ENTER > ../phase1.keys
    : > ../none.keys
    KINFOLIO_KEYS=../phase1.keys "$bin/knfged" EXPORT
    [ $? -eq 101 ] || exit 1
    KINFOLIO_KEYS=../none.keys "$bin/knfsort" NAMFILE.TMP &&
      KINFOLIO_KEYS=../none.keys "$bin/knfsort" GRP.TMP &&
      KINFOLIO_KEYS=../none.keys "$bin/knfged" EXPORT1
  ) || fail "export of $2"
}

# check NAME FILE.GED PERSONS_EXPECTED: imports into a new Gramps tree,
# exports it as Gramps XML and counts people and families.
check() {
  local name=$1 ged=$2 people=$3 families
  families=$(grep -c $'^0 @F[0-9]*@ FAM\r$' "$ged")
  local start end
  start=$(date +%s.%N)
  gramps -y -q -C "$name" -i "$ged" > "$work/$name.import.log" 2>&1 ||
    fail "$name: gramps import failed (see $work/$name.import.log)"
  end=$(date +%s.%N)
  gramps -y -q -O "$name" -e "$work/$name.gramps" > "$work/$name.export.log" 2>&1 ||
    fail "$name: gramps export failed (see $work/$name.export.log)"
  local xml got_people got_families
  xml=$(gzip -dc "$work/$name.gramps" 2> /dev/null || cat "$work/$name.gramps")
  got_people=$(grep -c '<person ' <<< "$xml")
  got_families=$(grep -c '<family ' <<< "$xml")
  printf '%-10s people %6s (ours %6s)  families %6s (ours %6s)  gramps import %.1f s\n' \
    "$name" "$got_people" "$people" "$got_families" "$families" \
    "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
  [ "$got_people" = "$people" ] || fail "$name: $got_people people, not $people"
  [ "$got_families" = "$families" ] || fail "$name: $got_families families, not $families"
  XML=$xml
}

mkdir -p "$work/sample"
cp "$here/../sample/"* "$work/sample/"
export_tree "$work/sample" SAMPLE10
check sample "$work/sample/SAMPLE10.GED" "$(grep -c . "$work/sample/SAMPLE10.NAM")"

mkdir -p "$work/generated"
python3 "$here/make_gedcom_tree.py" "$persons" "$work/generated"
export_tree "$work/generated" BENCHTRE
check generated "$work/generated/BENCHTRE.GED" "$(grep -c . "$work/generated/BENCHTRE.NAM")"
grep -q '<first>René' <<< "$XML" || fail "generated: René is not spelled right in Gramps"
grep -q '<first>René' <<< "$XML" && echo "René read with its accent"

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures check(s) failed"
[ "$failures" -eq 0 ]
