#!/bin/bash
# Our GEDCOM export read by two other genealogy programs, Gramps (Debian's
# gramps, command line, no display needed) and LifeLines (a strict reader:
# it loads nothing from a file with an error; its curses program is driven
# in a private tmux server). Run by hand, not by ctest:
#
#   bench/gramps_interchange.sh [BUILD_BIN] [PERSONS]
#
# The trees: each shared GEDCOM sample (../shared/gedcom-samples beside the
# source tree, or $GEDCOM_SAMPLES) imported by knfged first, the sample tree
# SAMPLE10, and a generated tree of PERSONS persons (default 10,000;
# bench/make_gedcom_tree.py). Each is exported (both phases and the sort,
# as kinfolio runs them), checked with our GEDCOM 5.5.1 checker
# (build/bin/gedcom_check), read by Gramps and by LifeLines. Per tree one
# row: persons, families, parent-child links (one per known parent of a
# child) and dated births as the tree holds them and as Gramps read them,
# the checker's verdict and what LifeLines said. Gramps must read at least
# what the tree holds; the script ends with 1 when it does not, or when the
# checker or LifeLines finds an error.
#
# Then the round trip: each sample read by Gramps as it is and after our
# import and export; per sample the people, families, dated births, sources
# and notes Gramps made of each (original/round trip). Gramps makes a
# placeholder person or family for each pointer to a record a file lacks
# (Queen.ged), which our import keeps as a pointer to nothing and our
# export leaves out, so a round trip can have fewer of those; Gramps' notes
# include its import report's own notes and leave out empty notes, which
# our export does not write. The round trip must give as many dated births
# and sources; gedcom/kept_round_trip_test.cc compares the notes' texts.
#
# Installs gramps and lifelines (without recommended extras) with apt-get
# when they are missing and the user is root; otherwise it says so and
# stops with 0. Works in $GRAMPS_BENCH_DIR (default /tmp/knfged-gramps), with
# a Gramps home of its own there, so no user's Gramps trees are touched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
persons=${2:-10000}
work=${GRAMPS_BENCH_DIR:-/tmp/knfged-gramps}
samples=${GEDCOM_SAMPLES:-$here/../../shared/gedcom-samples}

for tool in gramps:gramps llines:lifelines; do
  if ! command -v "${tool%%:*}" > /dev/null; then
    if [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
      echo "installing ${tool#*:}..."
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${tool#*:}" > /dev/null ||
        { echo "${tool#*:} could not be installed: skipped"; exit 0; }
    else
      echo "${tool#*:} is not installed (and cannot be installed here): skipped"
      exit 0
    fi
  fi
done

rm -rf "$work"
mkdir -p "$work"
export GRAMPSHOME=$work/home HOME=$work/home LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE DISPLAY
mkdir -p "$GRAMPSHOME"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
: > "$work/none.keys"
echo ENTER > "$work/phase1.keys"

# import_sample DIR FILE: knfged IMPORT of FILE into the tree TREE in DIR.
import_sample() {
  cp "$2" "$1/SOURCE.GED"
  echo '"N" ENTER "SOURCE.GED" ENTER "TREE" ENTER ENTER' > "$work/import.keys"
  (cd "$1" && KINFOLIO_KEYS=$work/import.keys "$bin/knfged" IMPORT > /dev/null 2>&1)
  rm -f "$1/SOURCE.GED"
}

# export_tree DIR: our export of the current tree in DIR, both phases and
# the sort, as kinfolio runs them; leaves DIR/<base>.GED.
export_tree() {
  (
    cd "$1" || exit 1
    KINFOLIO_KEYS=$work/phase1.keys "$bin/knfged" EXPORT > /dev/null 2>&1
    [ $? -eq 101 ] || exit 1
    KINFOLIO_KEYS=$work/none.keys "$bin/knfsort" NAMFILE.TMP > /dev/null 2>&1 &&
      KINFOLIO_KEYS=$work/none.keys "$bin/knfsort" GRP.TMP > /dev/null 2>&1 &&
      KINFOLIO_KEYS=$work/none.keys "$bin/knfged" EXPORT1 > /dev/null 2>&1
  )
}

# lifelines NAME FILE: "persons=N families=M errors=E" as LifeLines' GEDCOM
# check reported it, "loaded" or "REJECTED"; its list of errors, when it has
# one, is left in $work/NAME.lifelines.log.
lifelines() {
  local dir=$work/lifelines.$1 tm="tmux -L knfged-ll$$" screen=""
  rm -rf "$dir"
  mkdir -p "$dir"
  $tm new-session -d -s ll -x 110 -y 40 -c "$dir" "llines $dir/db" || return
  sleep 1
  $tm send-keys -t ll y
  sleep 1
  $tm send-keys -t ll u r
  sleep 1
  $tm send-keys -t ll "$2" Enter
  for _ in $(seq 1 600); do
    screen=$($tm capture-pane -p -t ll 2> /dev/null)
    grep -q 'Strike any key' <<< "$screen" && break
    sleep 0.5
  done
  $tm kill-server 2> /dev/null
  [ -s "$dir/errs.log" ] && cp "$dir/errs.log" "$work/$1.lifelines.log"
  rm -rf "$dir"
  local p f e
  p=$(grep -o '[0-9]* Persons\?' <<< "$screen" | head -1 | cut -d' ' -f1)
  f=$(grep -o '[0-9]* Famil\(ies\|y\)' <<< "$screen" | head -1 | cut -d' ' -f1)
  e=$(grep -o '[0-9]* Errors\?' <<< "$screen" | head -1 | cut -d' ' -f1)
  if grep -q 'No errors; adding records' <<< "$screen"; then
    echo "persons=${p:-?} families=${f:-?} errors=0 loaded"
  else
    echo "persons=${p:-?} families=${f:-?} errors=${e:-?} REJECTED"
  fi
}

value() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" <<< "$2"; }

printf '%-18s %15s %15s %15s %15s  %-12s %s\n' tree "persons" "families" "links" "dated births" checker \
  "LifeLines"
printf '%-18s %15s %15s %15s %15s\n' "" "tree/gramps" "tree/gramps" "tree/gramps" "tree/gramps"

# check NAME DIR BASE: export, check and read the tree BASE in DIR.
check() {
  local name=$1 dir=$2 base=$3
  export_tree "$dir" || { fail "$name: export failed"; return; }
  local ged=$dir/$base.GED
  [ -f "$ged" ] || { fail "$name: no GEDCOM file"; return; }
  local verdict="no finding"
  "$bin/gedcom_check" "$ged" > "$work/$name.check" || { verdict="FINDINGS"; fail "$name: see $work/$name.check"; }
  local ours theirs
  ours=$(cd "$dir" && python3 "$here/interchange_counts.py" tree "$base")
  gramps -y -q -C "$name" -i "$ged" > "$work/$name.import.log" 2>&1
  gramps -y -q -O "$name" -e "$work/$name.gramps" > "$work/$name.export.log" 2>&1
  theirs=$(python3 "$here/interchange_counts.py" gramps "$work/$name.gramps" 2> /dev/null) ||
    { fail "$name: gramps read nothing (see $work/$name.import.log)"; theirs="persons=0 families=0 links=0 births=0"; }
  local row=""
  for k in persons families links births; do
    local a b
    a=$(value $k "$ours")
    b=$(value $k "$theirs")
    row+=$(printf ' %15s' "$a/$b")
    [ "${b:-0}" -ge "${a:-0}" ] || fail "$name: Gramps read $b $k, the tree holds $a"
  done
  local ll
  ll=$(lifelines "$name" "$ged")
  grep -q ' loaded$' <<< "$ll" || fail "$name: LifeLines: $ll (see $work/$name.lifelines.log)"
  printf '%-18s%s  %-12s %s\n' "$name" "$row" "$verdict" "$ll"
}

if [ -d "$samples" ]; then
  for sample in "$samples"/*.ged; do
    name=$(basename "$sample" .ged)
    mkdir -p "$work/$name"
    import_sample "$work/$name" "$sample"
    [ -f "$work/$name/TREE.NAM" ] || { fail "$name: knfged did not import it"; continue; }
    check "$name" "$work/$name" TREE
  done
else
  echo "no GEDCOM samples at $samples"
fi

mkdir -p "$work/sample"
cp "$here/../sample/"* "$work/sample/"
check sample "$work/sample" SAMPLE10

mkdir -p "$work/generated"
python3 "$here/make_gedcom_tree.py" "$persons" "$work/generated"
check generated "$work/generated" BENCHTRE
gzip -dc "$work/generated.gramps" 2> /dev/null | grep -q '<first>René' &&
  echo "René (the first person of the generated tree) read with its accent" ||
  fail "generated: René is not spelled right in Gramps"

# The round trip: Gramps on each sample as it is, against Gramps on our
# export of it (read above).
if [ -d "$samples" ]; then
  echo
  printf '%-18s %15s %15s %15s %15s %15s\n' "round trip" persons families "dated births" sources notes
  printf '%-18s %15s %15s %15s %15s %15s\n' "" "orig/ours" "orig/ours" "orig/ours" "orig/ours" "orig/ours"
  for sample in "$samples"/*.ged; do
    name=$(basename "$sample" .ged)
    [ -f "$work/$name.gramps" ] || continue
    gramps -y -q -C "$name.orig" -i "$sample" > "$work/$name.orig.import.log" 2>&1
    gramps -y -q -O "$name.orig" -e "$work/$name.orig.gramps" > /dev/null 2>&1
    original=$(python3 "$here/interchange_counts.py" gramps "$work/$name.orig.gramps" 2> /dev/null)
    ours=$(python3 "$here/interchange_counts.py" gramps "$work/$name.gramps" 2> /dev/null)
    row=""
    for k in persons families births sources notes; do
      a=$(value $k "$original")
      b=$(value $k "$ours")
      row+=$(printf ' %15s' "$a/$b")
      # Persons, families and notes: shown (see above).
      if { [ "$k" = births ] || [ "$k" = sources ]; } && [ "${b:-0}" -lt "${a:-0}" ]; then
        fail "round trip $name: Gramps read $b $k from our export, $a from the sample"
      fi
    done
    printf '%-18s%s\n' "$name" "$row"
  done
fi

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures check(s) failed"
[ "$failures" -eq 0 ]
